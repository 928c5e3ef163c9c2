# engine_app for the browser (included by engine/app/CMakeLists.txt under emscripten): the page's
# host in web/ runs the frame loop on animation frames and stands in for the desktop's SDL window,
# input and app runner; the browser's own audio, haptics, gamepads and device facts come with it.
gorvane_add_library(engine_app DEPS engine_core engine_input engine_render engine_camera engine_services
    engine_audio engine_storage)
set_source_files_properties(AppRunner.cpp WindowHost.cpp SdlInputFeeder.cpp PROPERTIES HEADER_FILE_ONLY ON)
# The page's calls into the game (web/PageCalls.cpp), exported even though no C++ code calls them.
target_link_options(engine_app INTERFACE
    "-sEXPORTED_FUNCTIONS=_main,_gorvane_frames,_gorvane_frames_per_second,_gorvane_paused,_gorvane_quality_step,_gorvane_setting_int,_gorvane_remote_value,_gorvane_touches,_gorvane_save_now")
