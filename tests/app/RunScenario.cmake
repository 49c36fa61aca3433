# Plays scenario scripts through `glimmerhop --headless --script` on a fresh data folder and
# checks what it printed and saved.
#   GLIMMERHOP  the game binary       ASSETS  the assets folder      DATA  a scratch folder
#   SCRIPTS     |-separated scripts, played one run after another on the same data folder
#   EXPECT      a file of regular expressions, each to be found in the last run's output, in order
#   SAVE        a file of regular expressions to be found in the save file (optional)
#   STATUS      the exit status of the last run (default 0)
cmake_policy(SET CMP0053 NEW)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
foreach(script IN LISTS SCRIPTS)
  execute_process(
    COMMAND ${GLIMMERHOP} --headless --data-dir ${DATA} --assets ${ASSETS} --today 2024-03-10
            --seed 5 --script ${script}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
endforeach()
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}\n${err}")
endif()
set(all "${out}${err}")

# Patterns hold brackets, which CMake lists do not split at: walk the file line by line.
macro(next_pattern text)
  string(FIND "${${text}}" "\n" cut)
  if(cut EQUAL -1)
    set(pattern "${${text}}")
    set(${text} "")
  else()
    string(SUBSTRING "${${text}}" 0 ${cut} pattern)
    math(EXPR cut "${cut} + 1")
    string(SUBSTRING "${${text}}" ${cut} -1 ${text})
  endif()
endmacro()

file(READ ${EXPECT} patterns)
set(rest "${all}")
while(NOT patterns STREQUAL "")
  next_pattern(patterns)
  if(pattern STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "${pattern}.*" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "not found in order: ${pattern}\n--- output:\n${all}")
  endif()
  string(REGEX REPLACE "^${pattern}" "" rest "${found}")
endwhile()

if(DEFINED SAVE)
  # The save's JSON sits between binary record headers; its printable runs are enough.
  file(STRINGS ${DATA}/GameState.data runs)
  string(JOIN "" saved ${runs})
  file(READ ${SAVE} patterns)
  while(NOT patterns STREQUAL "")
    next_pattern(patterns)
    if(NOT pattern STREQUAL "" AND NOT saved MATCHES "${pattern}")
      message(FATAL_ERROR "not in the save file: ${pattern}\n--- save:\n${saved}")
    endif()
  endwhile()
endif()
