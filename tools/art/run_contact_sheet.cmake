# Runs lumera-contact-sheet once and checks what it did.
#   cmake -DTOOL=... -DASSETS=... -DOUT=... [-DARGS=a;b] [-DFAILS=TRUE] -P run_contact_sheet.cmake
# A run must exit 0 and leave a PNG at OUT. With FAILS, ASSETS is first filled with an index that
# names one good picture and one that is not there; the run must then exit non-zero and name the
# missing picture.
file(REMOVE ${OUT})
if(FAILS)
    file(REMOVE_RECURSE ${ASSETS})
    file(WRITE ${ASSETS}/art/dot.svg
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
        "<circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"#3fb55b\"/></svg>\n")
    file(WRITE ${ASSETS}/index.json
        "{\"icons\": {\"dot\": \"art/dot.svg\", \"gone\": \"art/missing.svg\"}}\n")
endif()
execute_process(COMMAND ${TOOL} ${ASSETS} ${OUT} ${ARGS}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(FAILS)
    if(status EQUAL 0)
        message(FATAL_ERROR "the tool reported success with a picture missing")
    endif()
    if(NOT errors MATCHES "art/missing.svg")
        message(FATAL_ERROR "the tool did not name the missing picture")
    endif()
    return()
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the tool failed (${status})")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "the tool wrote no ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUT} is not a PNG")
endif()
