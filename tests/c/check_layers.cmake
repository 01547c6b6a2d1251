# Calls run one way under confctrl/src: core -> notify -> command and manage ->
# link -> conf -> json -> base, and api -> base (the exports only check, copy
# and post); command and manage stand side by side and never reach each other
# directly. Fails when a file includes a header of an area it may not reach,
# or when an object file uses a symbol that only such an area defines: that
# catches calls through a declaration of its own as well. Also fails when a
# tool kept once (the JSON writer, the toolbox's field reading and body
# record) is written again elsewhere under src.
cmake_minimum_required(VERSION 3.16)
# Each area: its folder under SRC_DIR, then the areas it may reach.
set(areas base json conf link manage command notify core api)
set(dir_base base)
set(dir_json rest/json)
set(dir_conf rest/conf)
set(dir_link rest/link)
set(dir_manage rest/manage)
set(dir_command rest/command)
set(dir_notify rest/notify)
set(dir_core core)
set(dir_api api)
set(reach_base "")
set(reach_json base)
set(reach_conf json base)
set(reach_link conf json base)
set(reach_manage link conf json base)
set(reach_command link conf json base)
set(reach_notify command manage link conf json base)
set(reach_core notify command manage link conf json base)
set(reach_api base)
# The one way up the order allows: mav_confctrl_init wires the module before
# the worker starts. Names an area may reach in an area beyond its reach.
set(gate_api_core confctrl_wiring.h _Z19CONFCTRL_WireModulev)

set(faults "")
# Records a fault when a file of area `from` reaches area `to` out of order
# (through `name`, unless the gate from `from` to `to` names it).
macro(check_reach from file to name what)
  if(NOT "${from}" STREQUAL "${to}")
    list(FIND reach_${from} ${to} at_)
    list(FIND gate_${from}_${to} "${name}" gated_)
    if(at_ EQUAL -1 AND gated_ EQUAL -1)
      get_filename_component(n ${file} NAME)
      list(APPEND faults "${from}/${n} ${what}")
    endif()
  endif()
endmacro()

# Which area owns each header name.
foreach(a ${areas})
  file(GLOB hs RELATIVE ${SRC_DIR}/${dir_${a}} ${SRC_DIR}/${dir_${a}}/*.h)
  foreach(h ${hs})
    set(owner_${h} ${a})
  endforeach()
endforeach()

# Every name that `pattern` finds in `text` (`pick` turns a match into the
# name, "\\1"): when `map` gives it an area, that area must be within reach.
function(check_names area file text_var pattern pick map verb)
  string(REGEX MATCHALL "${pattern}" found "${${text_var}}")
  foreach(m ${found})
    string(REGEX REPLACE "${pick}" "\\1" name "${m}")
    if(DEFINED ${map}_${name})
      check_reach(${area} ${file} ${${map}_${name}} ${name} "${verb} ${name} of ${${map}_${name}}")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# nm's output for the objects, or a failure.
macro(nm_of out)
  execute_process(COMMAND nm ${ARGN} OUTPUT_VARIABLE ${out} RESULT_VARIABLE rc_)
  if(NOT rc_ EQUAL 0)
    message(FATAL_ERROR "nm failed: ${ARGN}")
  endif()
endmacro()

foreach(a ${areas})
  file(GLOB files ${SRC_DIR}/${dir_${a}}/*.h ${SRC_DIR}/${dir_${a}}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "no sources under ${dir_${a}}")
  endif()
  foreach(f ${files})
    file(READ ${f} text)
    check_names(${a} ${f} text "#[ \t]*include[ \t]+\"[^\"]+\"" ".*[\"/]([^\"/]+)\"$" owner includes)
  endforeach()
endforeach()

# The symbols: who defines what, then who uses it. An object's path ends in
# its source's folder under src/.
if(OBJECTS)
  foreach(a ${areas})
    set(objs_${a} "")
  endforeach()
  foreach(o ${OBJECTS})
    foreach(a ${areas})
      if(o MATCHES "/src/${dir_${a}}/[^/]+$")
        list(APPEND objs_${a} ${o})
      endif()
    endforeach()
  endforeach()
  foreach(a ${areas})
    if(objs_${a})
      nm_of(out --defined-only ${objs_${a}})
      string(REGEX MATCHALL "\n[0-9a-f]+ [TDBR] [^\n]+" defs "${out}")
      foreach(d ${defs})
        string(REGEX REPLACE "^\n[0-9a-f]+ [TDBR] " "" sym "${d}")
        set(def_${sym} ${a})
      endforeach()
    else()
      message(FATAL_ERROR "no objects of ${dir_${a}}")
    endif()
  endforeach()
  foreach(a ${areas})
    foreach(o ${objs_${a}})
      nm_of(out -u ${o})
      check_names(${a} ${o} out "U [^\n]+" "^U (.+)$" def uses)
    endforeach()
  endforeach()
endif()

# One of each tool: the JSON writer set up only in its own file, the reading
# of a fixed field as text and of a handler's body record only in the
# toolbox. Copies shorter than the duplicate finder sees are caught here.
set(tools writer field_text body_record)
set(writer_home solvane_json_writer.cpp)
set(writer_patterns "StreamWriterBuilder" "Json::writeString" "FastWriter" "Json::StyledWriter")
set(name "[A-Za-z_0-9]+")
set(field_text_home confctrl_toolbox.h)
set(field_text_patterns
  "std::string[ \t]+${name}\\(const char[ \t]*\\*[ \t]*${name}, size_t[^)]*\\)[ \t\n]*{[^}]*strnlen"
  "std::string[ \t]+${name}\\(const char[ \t]*\\(&${name}\\)\\[N\\]\\)[ \t\n]*{[^}]*strnlen")
set(body_record_home confctrl_toolbox.h)
set(body_record_patterns
  "bool[ \t]+${name}\\(const void \\*${name}, uint32_t ${name}, T \\*${name}\\)"
  "T record[^}]*memcpy\\(&record, body")
file(GLOB_RECURSE sources ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
foreach(f ${sources})
  file(READ ${f} text)
  get_filename_component(n ${f} NAME)
  foreach(tool ${tools})
    if(NOT "${n}" STREQUAL "${${tool}_home}")
      foreach(pattern ${${tool}_patterns})
        if(text MATCHES "${pattern}")
          string(REGEX MATCH "[^\n]+" first "${CMAKE_MATCH_0}")
          string(REPLACE ";" " " first "${first}")
          list(APPEND faults "${n} writes its own ${tool} (${first}), not the one in ${${tool}_home}")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" "\n" text "${faults}")
  message(FATAL_ERROR "calls against the order of the areas, or tools written again:\n${text}")
endif()
message(STATUS "every area calls only its own and lower areas; each tool is written once")
