# Plays a scenario in a real window on a virtual X server and checks the save file and the
# screenshot it was asked for.
#   GLIMMERHOP  the game binary   ASSETS  the assets folder   DATA  a scratch folder
#   SCRIPT      the scenario      WORD    a word the save file must list as found
# Says SKIPPED (which the test's skip pattern reads) when xvfb-run is not installed.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  # No cmake_language(EXIT) before CMake 3.29: the message marks the skip.
  message("SKIPPED: xvfb-run is not installed (Debian package xvfb, with xauth)")
  return()
endif()
# A virtual X server that is slow to accept its first client on a loaded machine makes the
# game fall back to its headless demo; that is the server's start, not the game, so the run
# is tried again (up to three times) before it counts as a failure.
foreach(attempt RANGE 1 3)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${GLIMMERHOP} --data-dir ${DATA}
            --assets ${ASSETS} --today 2024-03-10 --seed 5 --script ${SCRIPT}
    WORKING_DIRECTORY ${DATA}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  if(NOT out MATCHES "no display found")
    break()
  endif()
  message("attempt ${attempt}: no display reached\n${err}")
endforeach()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}\n${err}")
endif()
if(out MATCHES "no display found")
  message(FATAL_ERROR "the game did not open a window\n${out}\n${err}")
endif()
# The line start-up measurements wait for.
if(NOT out MATCHES "glimmerhop: first frame drawn [0-9]+ ms after start\n")
  message(FATAL_ERROR "no line for the first frame presented\n${out}\n${err}")
endif()
file(STRINGS ${DATA}/GameState.data runs)
string(JOIN "" saved ${runs})
if(NOT saved MATCHES "\"WordsFound\":\\[[^]]*\"ActualWord\":\"${WORD}\"")
  message(FATAL_ERROR "${WORD} is not a found word in the save file:\n${saved}")
endif()
if(NOT EXISTS ${DATA}/window.png)
  message(FATAL_ERROR "no screenshot window.png\n${out}\n${err}")
endif()
