# The fuzz build: every library instrumented for coverage and checked by the sanitizers; the fuzzers in
# tests/fuzz get libFuzzer's main. clang 14 cannot instrument coroutines for coverage ("cannot represent a
# difference across sections"), so files that hold one are built with the sanitizers only.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Called once every library's folder has been added.
function(vroomly_fuzz_skip_coroutines)
  set(folders ${CMAKE_SOURCE_DIR})
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending folder)
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
    list(APPEND pending ${below})
  endwhile()
  file(GLOB_RECURSE sources ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp
       ${CMAKE_SOURCE_DIR}/app/*.cpp)
  set(coroutines)
  foreach(source ${sources})
    file(STRINGS ${source} uses REGEX "co_(await|return|yield)" LIMIT_COUNT 1)
    if(uses)
      list(APPEND coroutines ${source})
    endif()
  endforeach()
  set_source_files_properties(${coroutines} DIRECTORY ${folders} PROPERTIES COMPILE_OPTIONS
                              -fno-sanitize=fuzzer-no-link)
endfunction()
