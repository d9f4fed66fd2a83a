# The Debian libraries that we build on, each as the target PkgConfig::NAME.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(Core REQUIRED IMPORTED_TARGET fmt libutf8proc libcrypto)
pkg_check_modules(Log REQUIRED IMPORTED_TARGET spdlog)
pkg_check_modules(Unicode REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(Network REQUIRED IMPORTED_TARGET openssl libcurl)

if(SALTMERE_CLIENT)
  pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(Mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(Drawing REQUIRED IMPORTED_TARGET glesv2 freetype2 fontconfig stb)
  pkg_check_modules(Secrets REQUIRED IMPORTED_TARGET libsecret-1)
  pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)
  find_library(TinyGltf tinygltf REQUIRED)
endif()
