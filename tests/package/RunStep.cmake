# zw_run(<command>...): runs one step of a package test and stops the test with the step's output when
# it fails. Its standard output is left in zw_run_output; zw_run_timeout (seconds) bounds each step.
if(NOT DEFINED zw_run_timeout)
    set(zw_run_timeout 300)
endif()
function(zw_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                    TIMEOUT ${zw_run_timeout})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN}\n-> ${result}\n${out}\n${err}")
    endif()
    set(zw_run_output "${out}" PARENT_SCOPE)
    set(zw_run_errors "${err}" PARENT_SCOPE)
endfunction()
