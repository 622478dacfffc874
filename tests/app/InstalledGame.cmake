# The installed game: `cmake --install` of the build into a throw-away prefix, then a headless script run of
# <prefix>/bin/tessel, which must find its content under the prefix. The prefix is removed afterwards.
#   cmake -DBUILD=<build dir> -P InstalledGame.cmake
if(DEFINED ENV{TMPDIR})
  set(_tmp $ENV{TMPDIR})
else()
  set(_tmp /tmp)
endif()
string(RANDOM LENGTH 8 _suffix)
set(prefix ${_tmp}/tessel-install-${_suffix})
file(REMOVE_RECURSE ${prefix})

function(fail why)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed: ${err}")
endif()
foreach(file bin/tessel share/tessel/content/Levels/Level_1.json share/tessel/content/Fonts/NotoSans-Regular.ttf
             share/applications/tessel.desktop share/icons/hicolor/256x256/apps/tessel.png)
  if(NOT EXISTS ${prefix}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

# Run from elsewhere, so that nothing is found by walking up from the working directory either.
file(WRITE ${prefix}/run.txt "frames 30\ndump ${prefix}/dump.json\nquit\n")
execute_process(COMMAND ${prefix}/bin/tessel --headless --seed 1 --data ${prefix}/data --script ${prefix}/run.txt
                WORKING_DIRECTORY ${prefix} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed game exited with ${rc}: ${out}${err}")
endif()
foreach(bad "No content directory" "Asset not found" "not found")
  string(FIND "${out}${err}" "${bad}" at)
  if(NOT at EQUAL -1)
    fail("the installed game did not find its content: ${out}${err}")
  endif()
endforeach()
file(READ ${prefix}/dump.json dump)
string(JSON frame ERROR_VARIABLE jsonError GET "${dump}" frame)
if(jsonError OR NOT frame GREATER 0)
  fail("the installed game wrote no dump: ${jsonError}")
endif()
file(REMOVE_RECURSE ${prefix})
