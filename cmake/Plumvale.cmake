# Shared build settings and helpers for every Plumvale target.

set(PLUMVALE_WARNINGS -Wall -Wextra -Wpedantic)

if(PLUMVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# plumvale_library(name SOURCES ... LIBS ...): a static library of ours with warnings on.
function(plumvale_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS;PUBLIC_INCLUDE" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_compile_options(${name} PRIVATE ${PLUMVALE_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# Every QML module of ours lands under one folder of the build (qml/Plumvale/<Folder>/), so the QML
# tools (qmllint, qmlcachegen) find the modules a file imports beside its own.
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)

# plumvale_module(name URI uri SOURCES ... [QML_FILES ...] LIBS ...): a static library of ours that
# is also the QML module `uri` (Plumvale.<Folder>): the classes marked QML_ELEMENT in its headers and
# its .qml files (compiled at build time) become that module's types, its files land at
# qrc:/Plumvale/<Folder>/<File>.qml. The library is its own plugin: every program that links it has
# the module registered, with nothing to call. A QML file imports its own module like any other.
function(plumvale_module name)
  cmake_parse_arguments(M "" "URI" "SOURCES;QML_FILES;LIBS" ${ARGN})
  plumvale_library(${name} SOURCES ${M_SOURCES} LIBS ${M_LIBS} Qt6::Qml Qt6::Quick)
  # The generated type registration includes each class header by its bare name; the generated
  # plugin class is a static one (Qt sets this only on plugin targets it makes itself).
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QT_STATICPLUGIN)
  foreach(file IN LISTS M_QML_FILES)
    get_filename_component(alias ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
  # Files are compiled to byte code at build time. Qt 6.4's compilation of bindings to C++ on top
  # of that crashes on some of ours (a comparison of an object property with null in a palette
  # card), and byte code runs exactly as the engine would run the source.
  set_target_properties(${name} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  # The tools follow the types a module names (base classes, property types) into the modules
  # of the libraries it links (made before it: folders are added in dependency order).
  set(depends QtQuick)
  foreach(lib IN LISTS M_LIBS)
    if(TARGET ${lib})
      get_target_property(lib_uri ${lib} QT_QML_MODULE_URI)
      if(lib_uri)
        list(APPEND depends ${lib_uri})
      endif()
    endif()
  endforeach()
  qt_add_qml_module(${name}
    URI ${M_URI}
    VERSION 1.0
    PLUGIN_TARGET ${name}
    QML_FILES ${M_QML_FILES}
    DEPENDENCIES ${depends}
  )
endfunction()

# plumvale_executable(name SOURCES ... LIBS ...): a program of ours, landing in bin/.
function(plumvale_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_compile_options(${name} PRIVATE ${PLUMVALE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${E_LIBS})
endfunction()

# plumvale_test(name SOURCES ... LIBS ... [TIMEOUT s]): a GoogleTest program run by CTest,
# with a QGuiApplication made before the tests (tests/support/TestMain.cpp) on the offscreen platform.
function(plumvale_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${PLUMVALE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} plumvale_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 now and then takes a dynamic TLS
  # block of glibc 2.36 for an old-style one and reads a bogus range from it, and the leak check
  # at exit crashes ("Tracer caught signal 11") after every test has passed.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# plumvale_bench(name SOURCES ... LIBS ...): a Google Benchmark program.
function(plumvale_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${PLUMVALE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
