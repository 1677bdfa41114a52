# One static library per subsystem folder; every .cpp and window form (.ui) in the folder
# belongs to it, so adding a file never means editing a build script.
function(zavlin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  # Code that differs between systems sits in <name>_posix.cpp and <name>_windows.cpp
  # beside one header; each build takes its own system's file.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  add_library(${name} STATIC ${sources})
  # A window's header includes the header uic makes from its form, and other libraries and
  # the tests include the window's header: the folder uic writes into is part of the interface.
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}
                                            ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# Every tests/<subsystem>/tst_*.cpp is one Qt Test executable registered with CTest.
# Windows are built on the offscreen platform so no test needs a display.
function(zavlin_tests_in_folder)
  cmake_parse_arguments(ARG "" "LABEL" "DEPENDS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(test_source ${tests})
    get_filename_component(test_name ${test_source} NAME_WE)
    set(target ${ARG_LABEL}_${test_name})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE zavlin_test_support ${ARG_DEPENDS} Qt6::Test)
    add_test(NAME ${target} COMMAND ${target})
    set(platform offscreen)
    if(${target} IN_LIST ZAVLIN_WINE_WINDOWED_TESTS)
      set(platform windows)
    endif()
    set_tests_properties(${target} PROPERTIES
      LABELS ${ARG_LABEL}
      ENVIRONMENT "QT_QPA_PLATFORM=${platform};ZAVLIN_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZAVLIN_BINARY_DIR=${PROJECT_BINARY_DIR}"
      TIMEOUT 300)
    if(platform STREQUAL "windows")
      # One window system for all: a test waiting for its window to become active must not
      # meet another test's window.
      set_tests_properties(${target} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()
