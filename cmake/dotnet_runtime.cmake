# Finds the newest installed Microsoft.NETCore.App shared framework and mirrors
# its files (as symbolic links) into ${OSTREL_RUNTIME_ROOT}/netcore<major>.<minor>,
# the versioned runtime folder the host looks for.

find_program(DOTNET_EXECUTABLE dotnet REQUIRED)
execute_process(COMMAND ${DOTNET_EXECUTABLE} --list-runtimes
                OUTPUT_VARIABLE _runtimes RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "dotnet --list-runtimes failed")
endif()

set(DOTNET_RUNTIME_VERSION "")
string(REPLACE "\n" ";" _lines "${_runtimes}")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^Microsoft\\.NETCore\\.App ([0-9]+\\.[0-9]+\\.[0-9]+) \\[(.*)\\]$")
    if(DOTNET_RUNTIME_VERSION STREQUAL "" OR CMAKE_MATCH_1 VERSION_GREATER DOTNET_RUNTIME_VERSION)
      set(DOTNET_RUNTIME_VERSION ${CMAKE_MATCH_1})
      set(DOTNET_FRAMEWORK_DIR "${CMAKE_MATCH_2}/${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(DOTNET_RUNTIME_VERSION STREQUAL "")
  message(FATAL_ERROR "no Microsoft.NETCore.App runtime found by dotnet --list-runtimes")
endif()
if(DOTNET_RUNTIME_VERSION VERSION_LESS 8.0)
  message(FATAL_ERROR ".NET 8 or later is needed, found ${DOTNET_RUNTIME_VERSION}")
endif()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _ "${DOTNET_RUNTIME_VERSION}")
set(DOTNET_TARGET_FRAMEWORK "net${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
set(OSTREL_NETCORE_DIR "${OSTREL_RUNTIME_ROOT}/netcore${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
message(STATUS ".NET runtime ${DOTNET_RUNTIME_VERSION} from ${DOTNET_FRAMEWORK_DIR} -> ${OSTREL_NETCORE_DIR}")

file(MAKE_DIRECTORY ${OSTREL_NETCORE_DIR})
file(GLOB _framework_files "${DOTNET_FRAMEWORK_DIR}/*")
foreach(_file IN LISTS _framework_files)
  get_filename_component(_name ${_file} NAME)
  if(NOT EXISTS "${OSTREL_NETCORE_DIR}/${_name}")
    file(CREATE_LINK ${_file} "${OSTREL_NETCORE_DIR}/${_name}" SYMBOLIC)
  endif()
endforeach()
