# Fails when a file below resources/ is not named in THIRD_PARTY_NOTICES.md, so nothing
# is shipped without its licence being stated. Paths in backticks that start with
# "resources/" are read as patterns relative to the source folder.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(READ "${SOURCE_DIR}/THIRD_PARTY_NOTICES.md" notices)
string(REGEX MATCHALL "`resources/[^`]+`" quoted "${notices}")

set(named "")
foreach(entry IN LISTS quoted)
    string(REGEX REPLACE "^`|`$" "" pattern "${entry}")
    file(GLOB matches LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${pattern}")
    if(NOT matches)
        message(SEND_ERROR "THIRD_PARTY_NOTICES.md names ${pattern}, which matches no file")
    endif()
    list(APPEND named ${matches})
endforeach()

file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/resources/*")
set(missing "")
foreach(file IN LISTS shipped)
    list(FIND named "${file}" index)
    if(index EQUAL -1)
        list(APPEND missing "${file}")
    endif()
endforeach()

if(missing)
    list(JOIN missing "\n  " lines)
    message(FATAL_ERROR "Files below resources/ without an entry in THIRD_PARTY_NOTICES.md:\n  ${lines}")
endif()
message(STATUS "Every file below resources/ has a licence entry")
