# g++ 12 at -O2/-O3 reports overlapping copies (-Wrestrict) inside std::string's own concatenation
# and replacement, which cannot happen: GCC bugs 105329 and 105651. Only that compiler's major
# version and only that warning are turned off, and only for the targets where it reports them.
function(vorna_gcc12_false_restrict target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
