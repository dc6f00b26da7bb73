# Writes OUT, a C++ source holding every content/layouts/*.json file's text (LAYOUT_DIR), so the
# templates built into the app are laid out from the same files as the bundle's, by the same reader.
file(GLOB _files ${LAYOUT_DIR}/*.json)
list(SORT _files)
set(_delimiter "vorna_layout")
set(_entries "")
foreach(_file ${_files})
  get_filename_component(_name ${_file} NAME_WE)
  file(READ ${_file} _text)
  string(FIND "${_text}" ")${_delimiter}\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${_file} holds the text that ends the embedded literal: )${_delimiter}\"")
  endif()
  string(APPEND _entries "      {\"${_name}\", R\"${_delimiter}(${_text})${_delimiter}\"},\n")
endforeach()
set(_source "// Made at build time from content/layouts; edit the layout files, not this.
#include \"app/game/BuiltInLayouts.h\"

// A layout may run past the 65,536 characters the standard asks every compiler to take in one
// literal; g++ and clang take far more, and clang's portability warning is left out here alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored \"-Woverlength-strings\"
const std::vector<stLayoutFile>& LayoutFiles() {
  static const std::vector<stLayoutFile> s_listFiles = {
${_entries}  };
  return s_listFiles;
}
#pragma GCC diagnostic pop
")
# Rewritten only when it changes, so an unchanged layout folder rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} _old)
  if(_old STREQUAL _source)
    return()
  endif()
endif()
file(WRITE ${OUT} "${_source}")
