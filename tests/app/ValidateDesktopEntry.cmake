# Checks the desktop entry with desktop-file-validate: errors and warnings fail, hints
# (advice about menu placement) are shown but pass.
#   ENTRY  the .desktop file
find_program(VALIDATOR desktop-file-validate)
if(NOT VALIDATOR)
  message("skipped: desktop-file-validate is not installed (Debian package desktop-file-utils)")
  return()
endif()
execute_process(COMMAND ${VALIDATOR} ${ENTRY} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR "${out}${err}" MATCHES ": (error|warning): ")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY} (status ${status}):\n${out}${err}")
endif()
message("${out}${err}")
