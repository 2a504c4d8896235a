# Include roots: a folder in the build tree per target that holds links to only the source folders the target
# may include from, so an include of anything else does not compile.
set(VROOMLY_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# Makes ${VROOMLY_INCLUDE_ROOTS}/<name>/<path> a link to the source folder <path> and adds the root to the
# target's public include folders.
function(vroomly_include_root target path)
  set(root ${VROOMLY_INCLUDE_ROOTS}/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${path})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
