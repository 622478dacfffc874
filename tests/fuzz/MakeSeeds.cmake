# Writes the seed corpora of the fuzz targets into OUT, from the shipped content and the script commands that
# docs/automation.md lists. Run at build time: cmake -DCONTENT=dir -DDOCS=dir -DOUT=dir -P MakeSeeds.cmake
file(REMOVE_RECURSE ${OUT}/content ${OUT}/saved ${OUT}/script)
file(MAKE_DIRECTORY ${OUT}/content ${OUT}/saved ${OUT}/script)

# Content: every data asset as shipped.
file(GLOB_RECURSE _assets RELATIVE ${CONTENT} ${CONTENT}/*.json)
foreach(_asset ${_assets})
  string(REPLACE "/" "-" _name "${_asset}")
  string(REPLACE " " "_" _name "${_name}")
  configure_file(${CONTENT}/${_asset} ${OUT}/content/${_name} COPYONLY)
endforeach()

# Saved games: the three record forms around the board of every shipped level.
file(GLOB _levels ${CONTENT}/Levels/*.json ${CONTENT}/Misc/*.json ${CONTENT}/Tutorial/*.json)
foreach(_level ${_levels})
  get_filename_component(_stem ${_level} NAME_WE)
  file(READ ${_level} _json)
  string(JSON _rows ERROR_VARIABLE _error GET "${_json}" levelRows)
  if(_error)
    set(_rows "[]")
  endif()
  set(_head "\"gameStatus\":1,\"currentLevel\":0")
  set(_tail "\"levelRows\":${_rows},\"quitTime\":\"2026-03-10T18:42:07\",\"bestScore\":900")
  file(WRITE ${OUT}/saved/${_stem}-classic.json "{${_head},\"gameMode\":0,\"score\":120,${_tail},\"level\":0}")
  file(WRITE ${OUT}/saved/${_stem}-timed.json
       "{${_head},\"gameMode\":2,\"score\":40,${_tail},\"remainingTime\":42.5}")
  file(WRITE ${OUT}/saved/${_stem}-legacy.json
       "{${_head},\"gameMode\":2,\"score\":40,\"remainingTime\":17,${_tail}}")
endforeach()

# Scripts: each documented command with its placeholders filled in, alone and all together.
file(STRINGS ${DOCS}/automation.md _lines REGEX "^\\| `[a-z]+[^`]*`")
set(_all "# every command\n")
set(_n 0)
foreach(_line ${_lines})
  string(REGEX MATCH "^\\| `([^`]*)`" _match "${_line}")
  set(_command "${CMAKE_MATCH_1}")
  string(REPLACE "\\|" "|" _command "${_command}")
  string(REGEX REPLACE "began\\|moved\\|ended" "moved" _command "${_command}")
  foreach(_pair "SECONDS;0.5" "X1;100" "Y1;200" "X2;300" "Y2;900" "X;540" "Y;960" "ID;3" "NAME;escape"
                "PATH;Canvas/Main Menu/Play" "FILE;out.png" "N;12")
    list(GET _pair 0 _placeholder)
    list(GET _pair 1 _value)
    string(REGEX REPLACE "(^| )${_placeholder}( |$)" "\\1${_value}\\2" _command "${_command}")
    string(REGEX REPLACE "(^| )${_placeholder}( |$)" "\\1${_value}\\2" _command "${_command}")
  endforeach()
  math(EXPR _n "${_n} + 1")
  file(WRITE ${OUT}/script/command-${_n}.txt "${_command}\n")
  string(APPEND _all "${_command}\n")
endforeach()
file(WRITE ${OUT}/script/all.txt "${_all}")
