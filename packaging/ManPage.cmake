# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Slovak and the English manual page from their one source, each compressed as
# Debian keeps manual pages: cmake -DSOURCE=kvetolik.1.in -DOUTPUT=folder -DGZIP=gzip
# -DPROJECT_VERSION=... -DKVETOLIK_MAN_DATE=... -DKVETOLIK_CONTACT=... -P ManPage.cmake
# gives folder/sk/kvetolik.1.gz and folder/en/kvetolik.1.gz.
# Read whole, not as a CMake list: a page's semicolons and brackets stay as they are.
file(READ "${SOURCE}" source)
foreach(language sk en)
    if(language STREQUAL "sk")
        set(other en)
    else()
        set(other sk)
    endif()
    # Each line is matched from the line break before it.
    set(page "\n${source}")
    string(REGEX REPLACE "\n\\.\\\\\"[^\n]*" "" page "${page}")
    string(REGEX REPLACE "\n${other}\\|[^\n]*" "" page "${page}")
    string(REPLACE "\n${language}|" "\n" page "${page}")
    string(SUBSTRING "${page}" 1 -1 page)
    string(CONFIGURE "${page}" page @ONLY)
    file(MAKE_DIRECTORY "${OUTPUT}/${language}")
    file(WRITE "${OUTPUT}/${language}/kvetolik.1" "${page}")
    # Without the name and time stamp inside, the same page compresses to the same bytes.
    execute_process(COMMAND "${GZIP}" -9 -n -f "${OUTPUT}/${language}/kvetolik.1"
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${GZIP} could not compress ${OUTPUT}/${language}/kvetolik.1")
    endif()
endforeach()
