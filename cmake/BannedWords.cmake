# Writes the public banned words (game/state/wordlists/ldnoobw/*.json, less
# the words of game/state/wordlists/excluded.txt) as C++ string literals, one
# a line, into OUT; the game merges them after its own list. Runs at configure
# time, and again whenever one of the lists changes.
function(lingtai_write_public_banned_words OUT)
  set(dir ${CMAKE_SOURCE_DIR}/game/state/wordlists)
  set(lists ${dir}/ldnoobw/zh.json ${dir}/ldnoobw/en.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists} ${dir}/excluded.txt)

  file(STRINGS ${dir}/excluded.txt excluded ENCODING UTF-8 REGEX "^[^#]")
  set(text "// Generated from game/state/wordlists by cmake/BannedWords.cmake: do not edit.\n")
  foreach(list ${lists})
    file(READ ${list} json)
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON word GET "${json}" ${i})
      if(word STREQUAL "" OR word IN_LIST excluded)
        continue()
      endif()
      string(REPLACE "\\" "\\\\" word "${word}")
      string(REPLACE "\"" "\\\"" word "${word}")
      string(APPEND text "\"${word}\",\n")
    endforeach()
  endforeach()
  # Rewritten only when it changes, so a configure does not rebuild the game.
  file(CONFIGURE OUTPUT ${OUT} CONTENT "${text}" @ONLY)
endfunction()
