# A build for Windows made on Linux: its programs, the tests among them, run under Wine.
# CTest starts each test through build/<dir>/wine-run, which finds the Qt and MinGW DLLs
# and a Wine prefix of its own (scripts/windows/wine-run.in says how).
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
  return()
endif()

get_filename_component(zavlin_qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE zavlin_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE zavlin_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(zavlin_gcc_dlls "${zavlin_libstdcxx}" DIRECTORY)
get_filename_component(zavlin_pthread_dlls "${zavlin_winpthread}" DIRECTORY)
set(ZAVLIN_WINE_DLL_DIRS "${zavlin_qt_bin}:${zavlin_gcc_dlls}:${zavlin_pthread_dlls}")
configure_file(${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.in
               ${PROJECT_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()

# Under Wine the offscreen platform never reports a window active or exposed, so the tests
# that wait for that run on Qt's Windows platform, on an X display (Xvfb in CI), one at a time.
set(ZAVLIN_WINE_WINDOWED_TESTS
    platform_tst_font_colour_dialog platform_tst_memo_lines
    register_tst_main_window register_tst_main_window_search register_tst_main_window_status
    register_tst_status_painter
    settings_tst_general_settings settings_tst_receipt_settings
    printing_tst_card_prompt printing_tst_receipt_prompt
    intake_tst_edit_issue_dialog intake_tst_new_receipt_dialog
    reports_tst_report_window app_tst_program_end)
