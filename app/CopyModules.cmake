# cmake -DSETTING=<product setting dir> -DMODULES=<source modules dir> -DDEST=<runtime modules dir> -P CopyModules.cmake
# Copies the chosen product's settings and the shared data (i18n, gun, img) into DEST.
# A destination file newer than its source was changed by the program and is kept.
function(copy_tree from to)
  file(GLOB_RECURSE files RELATIVE ${from} ${from}/*)
  foreach(rel ${files})
    if(NOT EXISTS ${to}/${rel} OR ${from}/${rel} IS_NEWER_THAN ${to}/${rel})
      get_filename_component(dir ${to}/${rel} DIRECTORY)
      file(COPY ${from}/${rel} DESTINATION ${dir})
    endif()
  endforeach()
endfunction()

copy_tree(${SETTING} ${DEST}/setting)
foreach(sub i18n gun img)
  if(EXISTS ${MODULES}/${sub})
    copy_tree(${MODULES}/${sub} ${DEST}/${sub})
  endif()
endforeach()
