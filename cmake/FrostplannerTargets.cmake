# Common compile options and the helpers that declare one library per subsystem folder.

add_library(fp_options INTERFACE)
target_compile_options(fp_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12 at -O3 reports overlapping copies inside its own std::string concatenation ("text" + str),
# a false -Wrestrict (GCC bug 105329, mended in GCC 13) that stops every Release build with -Werror.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(fp_options INTERFACE -Wno-restrict)
endif()
if(FP_WERROR)
  target_compile_options(fp_options INTERFACE -Werror)
endif()
if(FP_SANITIZE)
  target_compile_options(fp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(fp_options INTERFACE -fsanitize=address,undefined)
endif()
if(FP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FP_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ (tools/fuzz does)")
  endif()
  # Every library and program is instrumented for coverage and checked by the sanitizers. The
  # property library, a shared object the program loads at run time, stays uninstrumented: it
  # reads no file a user hands the program.
  set(fp_not_shared "$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>>")
  target_compile_options(fp_options INTERFACE
    "$<${fp_not_shared}:-fsanitize=address,undefined,fuzzer-no-link;-fno-sanitize-recover=undefined;-fno-omit-frame-pointer>")
  target_link_options(fp_options INTERFACE "$<${fp_not_shared}:-fsanitize=address,undefined>")
endif()

# Precompiled headers: the standard and Qt headers that most sources of a target include are
# parsed once per target instead of once per source. Only headers of the system go in, so that a
# change to one of ours rebuilds no more than it did. Off by default: with GCC they save little
# (a test source's time goes mostly into our own headers and into optimising), each target pays
# for its own header, and a build with them shares no cached objects with one without.
option(FP_PCH "Precompile the common standard, Qt and GoogleTest headers of each target" OFF)
set(FP_PCH_STANDARD <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <optional> <string>
    <string_view> <utility> <vector>)
set(FP_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QHeaderView> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTabWidget> <QTableView> <QVBoxLayout> <QWidget>)
set(FP_PCH_TEST <gtest/gtest.h>)
set(FP_PCH_QT_TEST <QSignalSpy> <QTest>)
# GCC's precompiled headers reach ccache's cache only through the preprocessor's marker.
if(FP_PCH AND CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(fp_options INTERFACE -fpch-preprocess)
endif()

# fp_precompile_headers(<target> [QT] [TEST])
function(fp_precompile_headers target)
  cmake_parse_arguments(ARG "QT;TEST" "" "" ${ARGN})
  if(NOT FP_PCH)
    return()
  endif()
  set(headers ${FP_PCH_STANDARD})
  if(ARG_QT)
    list(APPEND headers ${FP_PCH_QT})
  endif()
  if(ARG_TEST)
    list(APPEND headers ${FP_PCH_TEST})
    if(ARG_QT)
      list(APPEND headers ${FP_PCH_QT_TEST})
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Every header compiled alone: fp_compile_headers_alone gives each header of a folder a source of
# its own that includes that header and nothing else. A header that uses what it does not include
# fails there, where a unity batch, or a source that includes the missing header first, hides it.
# The objects are not part of the default build (tools/run does not pay for them); tools/test
# builds them through fp_headers_alone. They compile without optimisation or debug information:
# only whether they compile counts, and ccache keeps them, so a rebuild compiles only the headers
# whose text or includes changed.
add_custom_target(fp_headers_alone)

# fp_compile_headers_alone(<name> <folder> <libraries...>)
# The headers of <folder> (not its subfolders), compiled with the include folders, definitions and
# options the libraries give their users, and, where <name> is a target (the library or program
# the headers belong to), with its own include folders and definitions, also those set later.
function(fp_compile_headers_alone name folder)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  if(NOT headers)
    return()
  endif()
  set(sources)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${stem}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  set(target ${name}_headers_alone)
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} fp_options)
  target_compile_options(${target} PRIVATE -O0 -g0)
  if(TARGET ${name})
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  add_dependencies(fp_headers_alone ${target})
endfunction()

# fp_add_subsystem(<target> [DEPENDS <targets...>] [LIBS <libraries...>])
# Builds every .cpp of the calling folder into one static library. Sources are picked up by
# glob so that parallel work on one subsystem does not collide on file lists.
function(fp_add_subsystem target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS} PRIVATE fp_options)
  target_link_libraries(fp_bench_deps INTERFACE ${target})
  fp_compile_headers_alone(${target} ${CMAKE_CURRENT_SOURCE_DIR} ${target})
  # What the layer check reads: which folder the library is and which of ours it links.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY FP_LAYER_TARGET_${folder} ${target})
  set_property(GLOBAL PROPERTY FP_LAYER_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY FP_LAYER_DEPENDS_${target} ${ARG_DEPENDS})
  if("Qt6::Widgets" IN_LIST ARG_LIBS)
    fp_precompile_headers(${target} QT)
  else()
    fp_precompile_headers(${target})
  endif()
endfunction()

# fp_copy_into_program_folder(<target> <subfolder> <files...>)
# A target, built with everything, that copies data files into <subfolder> of the program folder
# whenever one of them changes.
function(fp_copy_into_program_folder target subfolder)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FP_PROGRAM_DIR}/${subfolder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} ${FP_PROGRAM_DIR}/${subfolder}/
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "Copying ${subfolder} into the program folder")
  add_custom_target(${target} ALL DEPENDS ${stamp})
  set_property(GLOBAL APPEND PROPERTY FP_PROGRAM_FOLDER_TARGETS ${target})
endfunction()

# fp_write_layer_table(<file>)
# Writes the table of the layer check: a line per library folder, lowest first, with the folders
# of every library of ours its target links, directly or through others.
function(fp_write_layer_table file)
  set(table "")
  foreach(folder IN LISTS FP_SUBSYSTEM_FOLDERS)
    get_property(target GLOBAL PROPERTY FP_LAYER_TARGET_${folder})
    set(linked "")
    set(pending ${target})
    while(pending)
      list(POP_FRONT pending current)
      get_property(depends GLOBAL PROPERTY FP_LAYER_DEPENDS_${current})
      foreach(dependency IN LISTS depends)
        get_property(dependency_folder GLOBAL PROPERTY FP_LAYER_FOLDER_${dependency})
        if(dependency_folder AND NOT dependency_folder IN_LIST linked)
          list(APPEND linked ${dependency_folder})
          list(APPEND pending ${dependency})
        endif()
      endforeach()
    endwhile()
    list(JOIN linked " " linked_text)
    string(APPEND table "${folder} ${linked_text}\n")
  endforeach()
  file(WRITE ${file} "${table}")
endfunction()

# fp_order_program_libraries(<target>)
# The order in which a program names its shared libraries is the order in which the dynamic loader
# searches them for every symbol it binds at the start: the system libraries are bound in full when
# they load, some 22,000 look-ups before the window. Most of those symbols live in Qt's three base
# libraries and in the C and C++ run-time libraries; left to the linker, the run-time libraries come
# last, behind the libraries of charts, printing, databases and spreadsheets that each look-up tries
# first. Named here first, in that order, they save the start about 2 million instructions.
find_library(FP_LIBC_SHARED NAMES libc.so.6 REQUIRED)
find_library(FP_LIBM_SHARED NAMES libm.so.6 REQUIRED)
function(fp_order_program_libraries target)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" $<TARGET_FILE:Qt6::Widgets>
                      $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Core> ${FP_LIBC_SHARED} -lstdc++ ${FP_LIBM_SHARED}
                      "LINKER:--pop-state")
endfunction()
