# The one-second test pictures that the media import tests copy (makeClip in
# media_import_project.h): zelkor_test_media's clip arguments for testsrc_<size>.<suffix>, one for
# each <size>.<suffix> given, into <variable>.
function(media_import_clips variable)
  set(clips)
  foreach(clip ${ARGN})
    string(REGEX MATCH "^[0-9]+x[0-9]+" size ${clip})
    list(APPEND clips CLIP testsrc_${clip} -f lavfi -i testsrc=duration=1:rate=10:size=${size}
         -c:v mpeg4)
  endforeach()
  set(${variable} ${clips} PARENT_SCOPE)
endfunction()
