# Checks `crumble-level check` and `report` end to end: a duplicate and an unwinnable level are
# errors, a sound tutorial level's swaps pass; the report writes its table (and its picture when
# matplotlib is there).
cmake_minimum_required(VERSION 3.19)
set(dir ${WORK}/check_check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
configure_file(${FIXTURES}/instant.json ${dir}/copy.json COPYONLY)

execute_process(COMMAND ${TOOL} check ${FIXTURES}/instant.json ${dir}/copy.json ${FIXTURES}/unwinnable.json
                        ${LEVELS}/1.json --games 3 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "check should fail (exit 1) on a duplicate and an unwinnable level, got ${code}: ${out} ${err}")
endif()
string(JSON n LENGTH "${out}")
if(NOT n EQUAL 4)
  message(FATAL_ERROR "check should report 4 levels: ${out}")
endif()
math(EXPR last "${n} - 1")
set(found_duplicate FALSE)
set(found_unwinnable FALSE)
foreach(k RANGE ${last})
  string(JSON path GET "${out}" ${k} level)
  string(JSON errors GET "${out}" ${k} errors)
  # Its star scores are the content's business; its board and tutorial swap are checked here.
  if(path MATCHES "/1.json$" AND errors MATCHES "tutorial|empty|no win|timeout|stuck|broken|same board")
    message(FATAL_ERROR "level 1 (its tutorial swap included) should pass: ${errors}")
  endif()
  if(errors MATCHES "same board and targets")
    set(found_duplicate TRUE)
  endif()
  if(path MATCHES "unwinnable" AND errors MATCHES "no win")
    set(found_unwinnable TRUE)
  endif()
endforeach()
if(NOT found_duplicate OR NOT found_unwinnable)
  message(FATAL_ERROR "check missed the duplicate or the unwinnable level: ${out}")
endif()

# The report's table, with the first appearance of each mechanic once.
execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json --games 2 --out ${dir}/report --no-plot
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/report/levels.csv)
  message(FATAL_ERROR "report failed (${code}): ${out} ${err}")
endif()
file(READ ${dir}/report/levels.json table)
string(JSON first GET "${table}" levels 0 levelNumber)
string(JSON appear8 GET "${table}" levels 0 firstAppearance)
string(JSON appear9 GET "${table}" levels 1 firstAppearance)
if(NOT first EQUAL 8 OR NOT appear8 MATCHES "waffle" OR appear9 MATCHES "waffle" OR NOT appear9 MATCHES "marshmallow")
  message(FATAL_ERROR "levels out of order or first appearances wrong: ${table}")
endif()
execute_process(COMMAND /usr/bin/python3 -c "import matplotlib" RESULT_VARIABLE no_plot OUTPUT_QUIET ERROR_QUIET)
if(no_plot EQUAL 0)
  execute_process(COMMAND ${TOOL} report ${LEVELS}/8.json --games 2 --out ${dir}/plot
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/plot/curve.png OR NOT EXISTS ${dir}/plot/curve.svg)
    message(FATAL_ERROR "report did not draw the curve (${code}): ${out} ${err}")
  endif()
endif()

# The booster lessons are played on the levels that teach them: the piece a player would tap
# is broken, its row or column or colour cleared, the oven's two pieces swapped.
execute_process(COMMAND ${TOOL} check ${LEVELS}/7.json ${LEVELS}/12.json ${LEVELS}/15.json ${LEVELS}/18.json
                        ${LEVELS}/25.json --games 3 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(k RANGE 4)
  string(JSON lessons GET "${out}" ${k} lessons)
  string(JSON errors GET "${out}" ${k} errors)
  string(JSON number GET "${out}" ${k} levelNumber)
  if(NOT lessons MATCHES "Level${number}Step2" OR errors MATCHES "lesson")
    message(FATAL_ERROR "level ${number}'s booster lesson should be played and kept (${lessons}): ${errors}")
  endif()
endforeach()

# The tutorial's swap steps come from their templates (cells and words): level 3's four swaps,
# striped cookies made and set off as the words say.
execute_process(COMMAND ${TOOL} check ${LEVELS}/3.json --games 2 --lesson-games 3 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(JSON lessons GET "${out}" 0 lessons)
string(JSON errors GET "${out}" 0 errors)
if(NOT lessons MATCHES "Level3Step1.*Level3Step2.*Level3Step3.*Level3Step4" OR errors MATCHES "tutorial step")
  message(FATAL_ERROR "level 3's swap steps should be played and kept (${lessons}): ${errors}")
endif()

# A near-copy: the tutorial 6 is the tutorial 4 in other colours (the same board and target
# types), which the check names; level 5 between them is a level of its own.
execute_process(COMMAND ${TOOL} check ${LEVELS}/4.json ${LEVELS}/5.json ${LEVELS}/6.json --games 1 --lesson-games 1
                        --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(k 0 1 2)
  string(JSON number GET "${out}" ${k} levelNumber)
  string(JSON errors GET "${out}" ${k} errors)
  if(number EQUAL 6 AND NOT errors MATCHES "a near-copy of [^\"]*/4.json: the same board and target types but for colours, moves and 0 cells")
    message(FATAL_ERROR "level 6 should be named a near-copy of 4: ${errors}")
  endif()
  if(NOT number EQUAL 6 AND errors MATCHES "near-copy")
    message(FATAL_ERROR "level ${number} is no near-copy: ${errors}")
  endif()
endforeach()
