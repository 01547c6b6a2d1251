# What an application needs to build against the module: the two shared
# libraries, the public headers of both, a CMake package (confctrl::confctrl,
# which brings confctrl::mav_cfg along) and confctrl.pc. The static layers,
# the test server, tests, tools and benchmarks are never installed. Both
# package files find the rest relative to themselves, so an installed tree
# can be moved (DESTDIR staging, `cmake --install --prefix`).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CONFCTRL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/confctrl)

set_target_properties(cfg PROPERTIES EXPORT_NAME mav_cfg)
# libconfctrl.so needs libmav_cfg.so.1, which lies beside it.
set_target_properties(confctrl PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS cfg EXPORT confctrlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mav_cfg)
install(TARGETS confctrl EXPORT confctrlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/confctrl)
# Every header under include/ is public (mav_confctrl.h reaches them all).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/confctrl/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/confctrl FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/confctrl/include/confctrl_version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/confctrl)
install(FILES ${PROJECT_SOURCE_DIR}/platform/cfg/include/mav_cfg.h
              ${PROJECT_SOURCE_DIR}/platform/cfg/include/mav_cfg_items.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mav_cfg)

install(EXPORT confctrlTargets NAMESPACE confctrl:: DESTINATION ${CONFCTRL_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/confctrlConfig.cmake.in
  ${PROJECT_BINARY_DIR}/confctrlConfig.cmake INSTALL_DESTINATION ${CONFCTRL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/confctrlConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/confctrlConfig.cmake
              ${PROJECT_BINARY_DIR}/confctrlConfigVersion.cmake
  DESTINATION ${CONFCTRL_CMAKE_DIR})

# pkg-config: paths relative to the .pc file unless the layout is absolute.
set(CONFCTRL_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(CONFCTRL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH rel "/root/${CONFCTRL_PC_DIR}" "/root")
  string(REGEX REPLACE "/$" "" rel "${rel}")
  set(CONFCTRL_PC_PREFIX "\${pcfiledir}/${rel}")
endif()
set(CONFCTRL_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
set(CONFCTRL_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
foreach(d LIBDIR INCLUDEDIR)
  if(NOT IS_ABSOLUTE "${CONFCTRL_PC_${d}}")
    set(CONFCTRL_PC_${d} "\${prefix}/${CONFCTRL_PC_${d}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/confctrl.pc.in ${PROJECT_BINARY_DIR}/confctrl.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/confctrl.pc DESTINATION ${CONFCTRL_PC_DIR})
