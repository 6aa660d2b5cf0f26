# Fails, naming the files, when a tracked .cpp or .h does not match .clang-format.
# Without git (a source archive) every .cpp and .h below the source folders counts.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format was not found: scripts/install-dependencies.sh installs it")
endif()

set(sources "")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT}" ls-files -- "*.cpp" "*.h"
        WORKING_DIRECTORY "${SOURCE_DIR}"
        OUTPUT_VARIABLE listed
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
    endif()
    string(REGEX REPLACE "\n$" "" listed "${listed}")
    string(REPLACE "\n" ";" sources "${listed}")
else()
    foreach(folder editor engine plugin presets tests)
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
        list(APPEND sources ${found})
    endforeach()
endif()

# Files kept as they come from elsewhere would be listed here.
list(FILTER sources EXCLUDE REGEX "^(build|third_party)/")

list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ sources found in ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    ERROR_VARIABLE complaints
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n:]+\\.(cpp|h):[0-9]+:[0-9]+: error" places "${complaints}")
    set(files "")
    foreach(place IN LISTS places)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${place}")
        list(APPEND files "${file}")
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(JOIN files "\n  " fileList)
    message(FATAL_ERROR "These files do not match .clang-format (run clang-format -i on them):\n  ${fileList}")
endif()

message(STATUS "${count} C++ sources match .clang-format")
