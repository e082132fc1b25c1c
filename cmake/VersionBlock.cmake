# lindar_version_block(<target> FUNCTION <name> INTERNAL_NAME <n> DESCRIPTION <d> [COMMENTS <c>])
# Writes <binary dir>/<name>.h with an inline function <name>() that returns the program's version
# block: the keys a Windows version resource carried, and FileDatum, the build date (dd.mm.yyyy,
# the day CMake configured the build; SOURCE_DATE_EPOCH fixes it for reproducible builds).
function(lindar_version_block target)
  cmake_parse_arguments(VB "" "FUNCTION;INTERNAL_NAME;DESCRIPTION;COMMENTS" "" ${ARGN})
  set(VB_TARGET ${target})
  set(VB_COMPANY "Tarvo")
  set(VB_COPYRIGHT "Tarvo")
  set(VB_TRADEMARKS "")
  set(VB_PRODUCT_NAME "Kavendra")
  set(VB_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(VB_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
  set(VB_ORIGINAL_FILENAME "${VB_INTERNAL_NAME}")
  string(TIMESTAMP VB_BUILD_DATE "%d.%m.%Y")
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/versionblock)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionBlock.h.in ${_dir}/${VB_FUNCTION}.h @ONLY)
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()
