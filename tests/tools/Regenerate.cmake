# Regenerates the content into WORK and compares it with the committed files under SOURCE.
# PICTURES, when set, limits the backgrounds to those names (the size table stays whole).
cmake_policy(SET CMP0057 NEW)

file(REMOVE_RECURSE ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGV0} failed (${result}):\n${errors}")
  endif()
endfunction()

run(${LEVELGEN} --blocklist ${SOURCE}/tools/levelgen/blocklist.txt --out ${WORK}/Data)
# The meanings are made for the words just generated, from Debian's WordNet.
run(${MEANINGS} --catalogue ${WORK}/Data/levels.json
    --dictionary ${WORK}/Data/DictionaryUpdated.txt --out ${WORK}/Data)
run(${SOUNDS} --out ${WORK}/Audio)
if(PICTURES)
  foreach(picture IN LISTS PICTURES)
    run(${BACKGROUNDS} --out ${WORK}/Images/Backgrounds --only ${picture})
  endforeach()
else()
  run(${BACKGROUNDS} --out ${WORK}/Images/Backgrounds)
endif()

set(differences "")
foreach(folder Data Audio Images/Backgrounds)
  file(GLOB committed RELATIVE ${SOURCE}/assets/${folder} ${SOURCE}/assets/${folder}/*)
  file(GLOB generated RELATIVE ${WORK}/${folder} ${WORK}/${folder}/*)
  list(SORT committed)
  list(SORT generated)
  if(PICTURES AND folder STREQUAL "Images/Backgrounds")
    # Only the sampled pictures were painted; every committed one must still be listed.
    foreach(picture IN LISTS PICTURES)
      if(NOT "${picture}.png" IN_LIST committed)
        string(APPEND differences "\n  ${folder}/${picture}.png is not committed")
      endif()
    endforeach()
  elseif(NOT committed STREQUAL generated)
    string(APPEND differences "\n  ${folder}: committed [${committed}] but generated [${generated}]")
  endif()
  foreach(name IN LISTS generated)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                      ${SOURCE}/assets/${folder}/${name} ${WORK}/${folder}/${name}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      string(APPEND differences "\n  ${folder}/${name} differs")
    endif()
  endforeach()
endforeach()

if(differences)
  message(FATAL_ERROR "regenerated content differs from the committed assets:${differences}\n"
                      "Regenerate with the commands in the README and commit the result.")
endif()
