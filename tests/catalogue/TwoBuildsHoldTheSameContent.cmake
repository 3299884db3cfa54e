# Builds each database twice from its sources and compares the dumps of every table. The files'
# bytes differ (each encrypted file has its own random salt); their content must not.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# mode: the builder's options; dumpMode: those that open the file; least: the dump must hold at
# least that many characters (the tables are not empty).
function(build_and_dump name folder mode dumpMode least)
  foreach(run 1 2)
    execute_process(COMMAND ${BUILDER} ${mode} ${DATA}/${folder} ${WORK}/${name}${run}.db3
                    RESULT_VARIABLE built ERROR_VARIABLE message)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR "building ${name} failed: ${message}")
    endif()
    execute_process(COMMAND ${BUILDER} --dump ${dumpMode} ${WORK}/${name}${run}.db3
                    RESULT_VARIABLE dumped OUTPUT_VARIABLE dump${run} ERROR_VARIABLE message)
    if(NOT dumped EQUAL 0)
      message(FATAL_ERROR "dumping ${name} failed: ${message}")
    endif()
  endforeach()
  string(LENGTH "${dump1}" length)
  if(length LESS ${least})
    message(FATAL_ERROR "the dump of ${name} holds next to nothing: ${dump1}")
  endif()
  if(NOT dump1 STREQUAL dump2)
    file(WRITE ${WORK}/${name}1.txt "${dump1}")
    file(WRITE ${WORK}/${name}2.txt "${dump2}")
    message(FATAL_ERROR "two builds of ${name} differ: compare ${WORK}/${name}1.txt and ${name}2.txt")
  endif()
  message(STATUS "${name}: ${length} characters of table content, the same in both builds")
endfunction()

build_and_dump(PerformanceDB PerformanceDB --performance --performance 50000)
build_and_dump(FQ2SystemData FQ2SystemData --sql "" 500)
set(password Fjel_WP_rwunta_Kobrixhalvemt)
build_and_dump(CCPerformanceDB CCPerformanceDB "--sql;--password;${password}" "--password;${password}" 5000)
build_and_dump(ACDataDB ACDataDB --sql "" 5000)
build_and_dump(CCDataDB CCDataDB --sql "" 20000)
build_and_dump(CCDataDB_de CCDataDB_de "--sql;--schema;${DATA}/CCDataDB/schema.sql" "" 20000)
build_and_dump(PictureDB PictureDB "--sql;--files;${PICTURES}" "" 5000)
build_and_dump(NewsDB NewsDB "--sql;--files;${PICTURES}" "" 300)
