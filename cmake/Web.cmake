# SPDX-License-Identifier: MIT
# The page's build (the web preset, scripts/web). The asset generator cannot run where the page
# is built for, so the window icon's source and the packed data come from a desktop build.
set(SKYVORDEN_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build/release
    CACHE PATH "A desktop build whose dat/ and window icon the page takes")
set(SKYVORDEN_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-libs/prefix
    CACHE PATH "The libraries built for the web by scripts/web")
set(SKYVORDEN_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web)
list(PREPEND CMAKE_FIND_ROOT_PATH ${SKYVORDEN_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${SKYVORDEN_WEB_PREFIX}/lib/pkgconfig:${SKYVORDEN_WEB_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(icon_dir ${SKYVORDEN_NATIVE_BUILD}/tools/assetgen/icon)
if(NOT EXISTS ${icon_dir}/window_icon.cpp OR NOT EXISTS ${SKYVORDEN_NATIVE_BUILD}/dat/svdat.dat)
  message(FATAL_ERROR "web: no built icon and data in ${SKYVORDEN_NATIVE_BUILD}; build the release preset first")
endif()
add_library(skyvorden_window_icon STATIC ${icon_dir}/window_icon.cpp)
target_include_directories(skyvorden_window_icon PUBLIC ${icon_dir})

# The face the desktop's fontconfig picks for the game's text, and its licence, go with the page.
find_file(SKYVORDEN_WEB_FONT ipagp.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic REQUIRED
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# The blitter's SSE2 paths, which give the plain paths' pixels, run on WebAssembly's SIMD.
add_compile_options(-msimd128 -msse2)
