# Installs the build tree into a staging directory (DESTDIR and a prefix of
# its own, so nothing is found at the place the build was configured for),
# checks that only the package's files are there, then builds and runs the
# client twice: with find_package and with pkg-config.
# In: BUILD_DIR WORK_DIR CLIENT_DIR GENERATOR CC PKG_CONFIG OBJDUMP LIBDIR
#     CLIENT_FLAGS (the build's sanitizer flags, which the client must share).
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/stage/opt/confctrl)
run("install" ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}/stage
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/confctrl)

# Only what an application needs: no archives of the internal layers, no
# test server, test or tool binaries.
set(allowed "include/confctrl/[a-z_]+\\.h" "include/mav_cfg/mav_cfg(_items)?\\.h"
    "${LIBDIR}/lib(confctrl|mav_cfg)\\.so(\\.1|\\.1\\.[0-9.]+)?"
    "${LIBDIR}/cmake/confctrl/confctrl(Config|ConfigVersion|Targets|Targets-[a-z]+)\\.cmake"
    "${LIBDIR}/pkgconfig/confctrl\\.pc"
    "share/doc/confctrl/examples/([a-z_]+\\.[ch]|README\\.md)")
list(JOIN allowed "|" allowed)
file(GLOB_RECURSE installed RELATIVE ${root} LIST_DIRECTORIES false ${root}/*)
foreach(f ${installed})
  if(NOT f MATCHES "^(${allowed})$")
    message(FATAL_ERROR "installed but not part of the package: ${f}")
  endif()
endforeach()
foreach(f include/confctrl/mav_confctrl.h include/mav_cfg/mav_cfg.h
          ${LIBDIR}/cmake/confctrl/confctrlConfig.cmake ${LIBDIR}/pkgconfig/confctrl.pc)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(lib confctrl mav_cfg)
  run("objdump of lib${lib}.so" ${OBJDUMP} -p ${root}/${LIBDIR}/lib${lib}.so)
  if(NOT out MATCHES "SONAME +lib${lib}\\.so\\.1\n")
    message(FATAL_ERROR "lib${lib}.so does not carry the SONAME lib${lib}.so.1:\n${out}")
  endif()
endforeach()

# find_package: a fresh project that sees only the staged prefix.
run("client configure" ${CMAKE_COMMAND} -S ${CLIENT_DIR} -B ${WORK_DIR}/cmake_client -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${CC} "-DCMAKE_C_FLAGS=${CLIENT_FLAGS}" -DCMAKE_PREFIX_PATH=${root}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${WORK_DIR}/cmake_client/CMakeCache.txt found REGEX "^confctrl_DIR:")
if(NOT found STREQUAL "confctrl_DIR:PATH=${root}/${LIBDIR}/cmake/confctrl")
  message(FATAL_ERROR "the client found another package: ${found}")
endif()
run("client build" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake_client)
run("find_package client" ${WORK_DIR}/cmake_client/package_client)

# pkg-config: only the staged .pc is visible; the flags come from it alone.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} ${root}/${LIBDIR}/pkgconfig)
run("pkg-config" ${PKG_CONFIG} --cflags --libs confctrl)
separate_arguments(pc_flags UNIX_COMMAND "${out}")
separate_arguments(san_flags UNIX_COMMAND "${CLIENT_FLAGS}")
run("pkg-config client build" ${CC} -std=c99 -pedantic -Wall -Wextra -Werror ${san_flags}
    ${CLIENT_DIR}/package_client.c ${pc_flags} -o ${WORK_DIR}/pc_client)
run("pkg-config client" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${root}/${LIBDIR} ${WORK_DIR}/pc_client)
