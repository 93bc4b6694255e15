# Sets `result` to every .cpp file in or below the given folders. A folder is the unit of the
# build, so a new file needs no mention anywhere.
function(sources_in result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE masks)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${masks})
    set(${result} ${found} PARENT_SCOPE)
endfunction()
