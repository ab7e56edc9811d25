# The browser build, configured by scripts/web.sh with `emcmake cmake`: the libraries
# are Debian's sources built for WebAssembly into GLIMMORA_WEB_PREFIX, the assets are
# a native build's resource folder (GLIMMORA_WEB_RESOURCES).
set(GLIMMORA_WEB_PREFIX "" CACHE PATH "Libraries built for WebAssembly")
set(GLIMMORA_WEB_RESOURCES "" CACHE PATH "The resource folder of a native build")
if(NOT IS_DIRECTORY "${GLIMMORA_WEB_RESOURCES}/images")
  message(FATAL_ERROR "GLIMMORA_WEB_RESOURCES must name a native build's Resources folder")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${GLIMMORA_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${GLIMMORA_WEB_PREFIX}")

# The game catches the few exceptions its libraries throw (a level file nested too
# deep), which Emscripten leaves uncaught by default.
add_compile_options(-fexceptions)
# Clang asks for no capture of a constant that GCC, the native compiler, wants named.
add_compile_options(-Wno-error=unused-lambda-capture)
add_link_options(-fexceptions)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG and JPEG with its built-in loaders, but its package file still
# asks for the libraries it would use otherwise.
foreach(_unused PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${_unused})
    add_library(${_unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# The music's streaming decoder, under the name the native build finds it by.
find_package(mpg123 CONFIG REQUIRED)
add_library(PkgConfig::MPG123 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::MPG123 INTERFACE MPG123::libmpg123)
# Static builds of the libraries name their targets "-static"; the game links the
# plain names.
foreach(_lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${_lib} AND TARGET ${_lib}-static)
    add_library(${_lib} INTERFACE IMPORTED)
    target_link_libraries(${_lib} INTERFACE ${_lib}-static)
  endif()
endforeach()
if(NOT TARGET JsonCpp::JsonCpp AND TARGET jsoncpp_static)
  add_library(JsonCpp::JsonCpp INTERFACE IMPORTED)
  target_link_libraries(JsonCpp::JsonCpp INTERFACE jsoncpp_static)
endif()
find_package(Threads REQUIRED)

add_subdirectory(platform)
add_subdirectory(platform/backend/web)
add_subdirectory(Classes)
add_subdirectory(desktop)
