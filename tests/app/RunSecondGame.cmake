# A game started on a data folder that another one holds (flock(1) stands in for the first
# game) is refused: a clear message on standard error, exit status 1, the folder untouched.
#   GLIMMERHOP  the game binary       ASSETS  the assets folder      DATA  a scratch folder
find_program(FLOCK flock)
if(NOT FLOCK)
  message("skipped: flock is not installed")
  return()
endif()
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${FLOCK} --nonblock --close ${DATA}/glimmerhop.lock
          ${GLIMMERHOP} --headless --data-dir ${DATA} --assets ${ASSETS} --today 2024-03-10
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}\n${err}")
endif()
if(NOT err MATCHES "already playing on the data folder")
  message(FATAL_ERROR "no clear message on standard error:\n${err}")
endif()
if(EXISTS ${DATA}/GameState.data)
  message(FATAL_ERROR "the refused game wrote a save file")
endif()
