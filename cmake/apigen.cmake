# Generates the wrapper sources from the API description (api/) with
# tools/apigen: the C++ of every wrapped type and module builder, the C# stand-in
# of the managed side, and both sides of the callback tables. The list of
# outputs is read at configure time; changing the description or the generator
# reconfigures.

set(OSTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(GLOB_RECURSE OSTREL_API_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/api/*.toml)
file(GLOB OSTREL_APIGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/apigen/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OSTREL_API_FILES} ${OSTREL_APIGEN_SOURCES})

set(_apigen_command ${Python3_EXECUTABLE} -m apigen --api ${PROJECT_SOURCE_DIR}/api --out ${OSTREL_GENERATED_DIR})
execute_process(COMMAND ${_apigen_command} --list
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools
                OUTPUT_VARIABLE _apigen_outputs ERROR_VARIABLE _apigen_error RESULT_VARIABLE _apigen_result)
if(NOT _apigen_result EQUAL 0)
  message(FATAL_ERROR "the API description does not load:\n${_apigen_error}")
endif()
string(STRIP "${_apigen_outputs}" _apigen_outputs)
string(REPLACE "\n" ";" OSTREL_GENERATED_FILES "${_apigen_outputs}")
set(OSTREL_GENERATED_CPP ${OSTREL_GENERATED_FILES})
list(FILTER OSTREL_GENERATED_CPP INCLUDE REGEX "\\.cpp$")
# The callback tables go into the runtime's library, beside the functions they list.
set(OSTREL_CALLBACK_TABLES_CPP ${OSTREL_GENERATED_DIR}/cpp/callback_tables.cpp)
list(REMOVE_ITEM OSTREL_GENERATED_CPP ${OSTREL_CALLBACK_TABLES_CPP})
set(OSTREL_GENERATED_CS ${OSTREL_GENERATED_FILES})
list(FILTER OSTREL_GENERATED_CS INCLUDE REGEX "\\.cs$")

set(_apigen_stamp ${OSTREL_GENERATED_DIR}/apigen.stamp)
add_custom_command(OUTPUT ${_apigen_stamp}
                   BYPRODUCTS ${OSTREL_GENERATED_FILES}
                   COMMAND ${_apigen_command}
                   COMMAND ${CMAKE_COMMAND} -E touch ${_apigen_stamp}
                   DEPENDS ${OSTREL_API_FILES} ${OSTREL_APIGEN_SOURCES}
                   WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools
                   COMMENT "Generating the wrappers from the API description")
add_custom_target(apigen DEPENDS ${_apigen_stamp})
