# agregar_pruebas(<name> SOURCES ... LIBS ...): one test executable of a layer,
# with a main that starts a QApplication offscreen, discovered by CTest.
function(agregar_pruebas nombre)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nombre} ${P_SOURCES})
  target_link_libraries(${nombre} PRIVATE ${P_LIBS} pruebas_main GTest::gmock)
  target_include_directories(${nombre} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # Short names: the parameter values (bytes, whole statements) stay out of CTest names.
  gtest_discover_tests(${nombre} NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
