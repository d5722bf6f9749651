# Checks `crumble-level check` and `report` end to end: a duplicate and an unwinnable level are
# errors, a sound tutorial level's swaps pass, players out of rank are named; the report writes its
# table (and its picture when matplotlib is there), draws several players side by side with the gap,
# and a report spread over shards and read back is the whole report byte for byte.
cmake_minimum_required(VERSION 3.19)
set(dir ${WORK}/check_check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
# The plot and table scripts ask the tool under test for the kind table, not a build/ that may be absent.
set(ENV{CRUMBLE_LEVEL_TOOL} ${TOOL})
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

# Players out of rank: ranked the wrong way round (lookahead as the weaker), the check names the
# level, both players and their intervals; in their own order the two pass.
execute_process(COMMAND ${TOOL} check ${FIXTURES}/hard.json --rules core --games 40 --rank lookahead,random
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT out MATCHES "hard.json: error: players out of rank: lookahead [0-9]+ % \\(95 % interval [0-9]+-[0-9]+ %, [0-9]+ of 40 games\\), ranked weaker, lies wholly above random [0-9]+ % \\(95 % interval")
  message(FATAL_ERROR "check should name lookahead ranked under random as out of rank (${code}): ${out} ${err}")
endif()
execute_process(COMMAND ${TOOL} check ${FIXTURES}/hard.json --rules core --games 40 --rank random,lookahead
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(out MATCHES "out of rank" OR NOT out MATCHES "ranked random < lookahead")
  message(FATAL_ERROR "random under lookahead is their rank: ${out} ${err}")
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
string(JSON main GET "${table}" player)
if(NOT main STREQUAL "lookahead")
  message(FATAL_ERROR "the report should draw the aims' player (lookahead) by default, drew ${main}")
endif()

# Several players side by side, weakest first, with the gap (the strongest less the weakest); the
# same report spread over three shards (any order, two files) and read back is byte for byte the
# whole one.
set(players --rules core --players search,greedy,lookahead --budget 8 --games 6 --seed 5 --no-plot)
execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json ${players} --out ${dir}/whole --threads 3
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "report with several players failed (${code}): ${out} ${err}")
endif()
file(READ ${dir}/whole/levels.json table)
string(JSON drawn GET "${table}" players)
string(JSON greedy GET "${table}" levels 0 greedyWinRate)
string(JSON search GET "${table}" levels 0 searchWinRate)
string(JSON gap GET "${table}" levels 0 gap)
string(JSON budget GET "${table}" budget)
string(JSON main GET "${table}" player)
if(NOT drawn MATCHES "greedy.*lookahead.*search" OR NOT budget EQUAL 8 OR NOT main STREQUAL "lookahead")
  message(FATAL_ERROR "the report should draw greedy, lookahead (the aims') and search, budget 8: ${table}")
endif()
execute_process(COMMAND /usr/bin/python3 -c "import sys; sys.exit(abs(${search} - ${greedy} - ${gap}) > 1e-4)"
                RESULT_VARIABLE off)
if(off)
  message(FATAL_ERROR "the gap ${gap} is not search ${search} less greedy ${greedy}")
endif()
foreach(k 1 2 3)
  execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json ${players} --shard ${k}/3 --threads ${k}
                  RESULT_VARIABLE code OUTPUT_FILE ${dir}/shard${k}.jsonl ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "report --shard ${k}/3 failed (${code}): ${err}")
  endif()
endforeach()
file(READ ${dir}/shard1.jsonl s1)
file(READ ${dir}/shard3.jsonl s3)
file(WRITE ${dir}/shards13.jsonl "${s3}${s1}")
execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json ${players} --out ${dir}/merged
                        --from ${dir}/shard2.jsonl --from ${dir}/shards13.jsonl
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "report --from the shards failed (${code}): ${out} ${err}")
endif()
foreach(f levels.json levels.csv)
  file(READ ${dir}/whole/${f} a)
  file(READ ${dir}/merged/${f} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the report from shards differs from the whole report in ${f}:\n${b}\n${a}")
  endif()
endforeach()
# A missing shard, or shards of other games, are an error, not a smaller report.
execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json ${players} --out ${dir}/gap
                        --from ${dir}/shards13.jsonl RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "shard 2/3 of .* is missing")
  message(FATAL_ERROR "a report with a shard missing succeeded or said nothing of it (${code}): ${err}")
endif()
execute_process(COMMAND ${TOOL} report ${LEVELS}/9.json ${LEVELS}/8.json ${players} --games 7 --out ${dir}/other
                        --from ${dir}/shard2.jsonl --from ${dir}/shards13.jsonl
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "hold another run of")
  message(FATAL_ERROR "a report read from shards of other games succeeded (${code}): ${err}")
endif()

# The cluster's array script, its two tasks and the merge run by hand, writes the same report.
set(env TOOL=${TOOL} "LEVELS=${LEVELS}/8.json ${LEVELS}/9.json" SHARDS=${dir}/array
        "REPORT_ARGS=--rules core --players random,greedy --games 5 --no-plot")
foreach(k 1 2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} SLURM_ARRAY_TASK_ID=${k} SLURM_ARRAY_TASK_COUNT=2
                          SLURM_CPUS_PER_TASK=2 ${SCRIPTS}/report-shards.sh play
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/array/${k}.jsonl)
    message(FATAL_ERROR "report-shards.sh play, task ${k} of 2, failed (${code}): ${out} ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${SCRIPTS}/report-shards.sh merge ${dir}/array-report
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
execute_process(COMMAND ${TOOL} report ${LEVELS}/8.json ${LEVELS}/9.json --rules core --players random,greedy --games 5
                        --no-plot --out ${dir}/array-whole RESULT_VARIABLE whole_code OUTPUT_QUIET ERROR_QUIET)
file(READ ${dir}/array-whole/levels.json a)
file(READ ${dir}/array-report/levels.json b)
if(NOT code EQUAL 0 OR NOT whole_code EQUAL 0 OR NOT a STREQUAL b)
  message(FATAL_ERROR "report-shards.sh merge (${code}) differs from the whole report (${whole_code}): ${out} ${err}")
endif()

execute_process(COMMAND /usr/bin/python3 -c "import matplotlib" RESULT_VARIABLE no_plot OUTPUT_QUIET ERROR_QUIET)
if(no_plot EQUAL 0)
  execute_process(COMMAND ${TOOL} report ${LEVELS}/8.json --games 2 --players random,greedy --out ${dir}/plot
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
