# Every folder's sources are picked up by pattern, so adding a file needs no
# edit here; CONFIGURE_DEPENDS re-globs when files come or go.
function(sprout_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
