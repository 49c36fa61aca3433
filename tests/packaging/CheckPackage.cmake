# Makes the .deb of the build with cpack, checks the files it installs and the packages it
# depends on with dpkg-deb, unpacks it into a scratch root (nothing is installed on the
# machine) and plays a script with the unpacked binary, which must find its assets there.
#   CPACK   the cpack program     BUILD  the build folder     WORK  a scratch folder
#   SCRIPT  the scenario script the unpacked game plays
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("skipped: dpkg-deb is not installed")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(GLOB debs ${WORK}/glimmerhop_*.deb)
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack (status ${status}) made ${count} packages: ${debs}\n${out}\n${err}")
endif()
message("made ${debs}")

execute_process(COMMAND ${DPKG_DEB} --contents ${debs} OUTPUT_VARIABLE contents
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed with status ${status}")
endif()
foreach(file IN ITEMS
        ./usr/bin/glimmerhop
        ./usr/share/glimmerhop/assets/Data/levels.json
        ./usr/share/glimmerhop/assets/Data/DictionaryUpdated.txt
        ./usr/share/glimmerhop/assets/Images/Backgrounds/dimensions.json
        ./usr/share/glimmerhop/assets/Images/UI/
        ./usr/share/glimmerhop/assets/Audio/Music.wav
        ./usr/share/applications/glimmerhop.desktop
        ./usr/share/icons/hicolor/192x192/apps/glimmerhop.png
        ./usr/share/icons/hicolor/256x256/apps/glimmerhop.png
        ./usr/share/icons/hicolor/512x512/apps/glimmerhop.png)
  string(FIND "${contents}" " ${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}:\n${contents}")
  endif()
endforeach()
# Everything lives under /usr; nothing lands in /etc, /opt or a build machine's folders.
string(REGEX MATCHALL " \\./[^\n]*" paths "${contents}")
foreach(path IN LISTS paths)
  if(NOT path MATCHES "^ \\./(usr/.*)?$")
    message(FATAL_ERROR "the package installs outside /usr: ${path}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Depends OUTPUT_VARIABLE depends
                RESULT_VARIABLE status)
message("Depends: ${depends}")
foreach(package IN ITEMS libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core)
  if(NOT depends MATCHES "(^|[ ,])${package}([ ,(]|$)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND ${DPKG_DEB} --extract ${debs} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --extract failed with status ${status}")
endif()
# The window's first frame waits for every library the binary names: the mixer (with the
# thirty it brings) is loaded when the sound device opens instead, and libpng, which the
# game decodes with, writes its screenshots, not SDL2_image (with its own decoders).
find_program(READELF readelf)
if(READELF)
  execute_process(COMMAND ${READELF} --dynamic ${root}/usr/bin/glimmerhop
                  OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR dynamic MATCHES "NEEDED[^\n]*libSDL2_(mixer|image)")
    message(FATAL_ERROR "the binary links SDL2_mixer or SDL2_image (readelf status ${status}):\n"
                        "${dynamic}")
  endif()
endif()
# Run from a folder with no assets of its own, no folder named, none in the environment.
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=GLIMMERHOP_ASSETS
          ${root}/usr/bin/glimmerhop --headless --data-dir ${WORK}/data --today 2024-03-10
          --seed 1 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}/elsewhere
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"screen\":\"game\"" OR
   NOT out MATCHES "\"wordsFound\":\\[[^]]*\"MAP\"")
  message(FATAL_ERROR "the unpacked game (status ${status}) did not play its first level:\n"
                      "${out}\n${err}")
endif()
message("the unpacked game found its assets and played: ${out}")
