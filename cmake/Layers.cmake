# Include roots, one per layer. A target compiles against the roots of its own layer and of the
# layers below it only, so an include that goes up (engine -> game, game -> app, game or engine
# core -> a platform leaf) names a file that is not there and fails to compile. No file moves:
# each root is a folder in the build tree holding symbolic links into the source tree.
#
#   layers/engine   engine/ without the platform leaves (CELLMATES_LEAF_DIRS)
#   layers/leaves   engine/ whole: the leaves see the core they implement
#   layers/game     game/
#   layers/app      app/
# and one root each for the programs around them (tests/, bench/, fuzz/, tools/).

# The folders that only the platform leaves' library compiles. Another platform (a web build)
# sets its own list before this file is included, and a project that lives in a subfolder
# names the repository's root in CELLMATES_SOURCE_ROOT.
if(NOT DEFINED CELLMATES_SOURCE_ROOT)
  set(CELLMATES_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
endif()
if(NOT DEFINED CELLMATES_LEAF_DIRS)
  set(CELLMATES_LEAF_DIRS engine/render/gl engine/platform/sdl engine/audio/sdl)
endif()

set(CELLMATES_LAYER_ROOT ${PROJECT_BINARY_DIR}/layers)

# Links `link` to the source folder `relative`, leaving out the folders in `excluded`: a folder
# with an excluded one below it becomes a real folder whose entries link one by one.
function(cellmates_mirror relative link excluded)
  if(relative IN_LIST excluded)
    return()
  endif()
  set(below FALSE)
  foreach(dir IN LISTS excluded)
    string(FIND "${dir}" "${relative}/" at)
    if(at EQUAL 0)
      set(below TRUE)
    endif()
  endforeach()
  if(NOT below)
    file(CREATE_LINK ${CELLMATES_SOURCE_ROOT}/${relative} ${link} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${link})
  # A header added beside the linked entries later must be linked too: the glob reruns cmake.
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CELLMATES_SOURCE_ROOT}/${relative}
    ${CELLMATES_SOURCE_ROOT}/${relative}/*)
  foreach(entry IN LISTS entries)
    cellmates_mirror(${relative}/${entry} ${link}/${entry} "${excluded}")
  endforeach()
endfunction()

# Makes the root `layer` holding the source folders `folders` (less the excluded ones).
function(cellmates_layer_root layer)
  cmake_parse_arguments(arg "" "" "FOLDERS;EXCLUDE" ${ARGN})
  set(root ${CELLMATES_LAYER_ROOT}/${layer})
  # rm never follows the links into the source tree.
  execute_process(COMMAND rm -rf ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS arg_FOLDERS)
    cellmates_mirror(${folder} ${root}/${folder} "${arg_EXCLUDE}")
  endforeach()
endfunction()

cellmates_layer_root(engine FOLDERS engine EXCLUDE ${CELLMATES_LEAF_DIRS})
cellmates_layer_root(leaves FOLDERS engine)
cellmates_layer_root(game FOLDERS game)
cellmates_layer_root(app FOLDERS app)
cellmates_layer_root(tests FOLDERS tests)
cellmates_layer_root(bench FOLDERS bench)
cellmates_layer_root(fuzz FOLDERS fuzz)
cellmates_layer_root(tools FOLDERS tools)

# Puts a layer's root on a target's include path; PUBLIC for a library whose headers others
# include, PRIVATE for a program.
function(cellmates_use_layer target scope layer)
  target_include_directories(${target} ${scope} ${CELLMATES_LAYER_ROOT}/${layer})
endfunction()
