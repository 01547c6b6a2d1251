# Warnings for our own code only.
set(CONFCTRL_WARNINGS -Wall -Wextra -Werror)

# A platform layer: platform/<name>/{include,src}, one static library.
# Sources are globbed so that a new file in src/ needs no edit here.
function(confctrl_platform_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE ${CONFCTRL_WARNINGS} -fvisibility=hidden)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# One GoogleTest executable per suite folder (every *_test.cpp in it, and
# in its sub-folders), registered case by case with CTest. One link per
# folder keeps the module and its dependencies out of dozens of binaries.
function(confctrl_add_tests dir prefix)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  set(target ${prefix}_tests)
  add_executable(${target} ${tests})
  target_include_directories(${target} PRIVATE ${dir})
  target_compile_options(${target} PRIVATE ${CONFCTRL_WARNINGS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()
