# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the files it is about to package: takes the .comment and .note sections out of
# every ELF file, as Debian's packaging tools do; the build ID stays in its own note.
find_program(objcopy objcopy REQUIRED)
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS files)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND "${objcopy}" --remove-section=.comment --remove-section=.note
                                "${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "objcopy could not clean ${file}")
        endif()
    endif()
endforeach()
