# SPDX-License-Identifier: MIT
# The program as a page in build/web/: skyvorden.js and .wasm, the data package the page fetches
# beside itself (the packed data and the splash, and the text's face), and the page.
add_executable(skyvorden main.cpp)
target_link_libraries(skyvorden
    PRIVATE skyvorden_session skyvorden_data_folder skyvorden_all skyvorden_platform_web)
target_compile_definitions(skyvorden PRIVATE SKYVORDEN_VERSION="${PROJECT_VERSION}")
set(data_dir ${CMAKE_INSTALL_PREFIX}/${SKYVORDEN_INSTALL_DATADIR})
target_link_options(skyvorden PRIVATE
    # The game's loop waits for the browser at every flip and sleep.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sINVOKE_RUN=1
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency -lidbfs.js
    # What SDL's audio and joystick scripts call: the browser's audio resumes on the first key.
    # (From a file: the names begin with a dollar, which the build's shell would eat.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
    "SHELL:--preload-file ${SKYVORDEN_NATIVE_BUILD}/dat@${data_dir}/dat"
    "SHELL:--preload-file ${SKYVORDEN_WEB_FONT}@/fonts/ipagp.ttf")
set_target_properties(skyvorden PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SKYVORDEN_WEB_DIR})
set_property(TARGET skyvorden APPEND PROPERTY LINK_DEPENDS
    ${SKYVORDEN_NATIVE_BUILD}/dat/svdat.dat ${SKYVORDEN_NATIVE_BUILD}/dat/splash.dat)
# The page and the licences of what goes with it (scripts/web adds the libraries' own).
add_custom_target(skyvorden_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${SKYVORDEN_WEB_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SKYVORDEN_WEB_DIR}/licences
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-ipafont-gothic/copyright
            ${SKYVORDEN_WEB_DIR}/licences/fonts-ipafont-gothic.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${SKYVORDEN_WEB_DIR}/licences/skyvorden.txt
    VERBATIM)
