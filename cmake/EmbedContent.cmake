# Writes a C++ source holding every file under content/ as a string, so the game carries its
# level designs, block colours and opponent names without reading files at start-up. The build
# runs this (cmake -P) whenever a content file changes.
#   ROOT    the content folder
#   OUTPUT  the source to write; left untouched when its text would not change
file(GLOB_RECURSE names RELATIVE ${ROOT} ${ROOT}/*.json)
list(SORT names)
set(delimiter content_file)
set(body "// Written by cmake/EmbedContent.cmake from the files under content/.\n")
string(APPEND body "#include \"game/content/ContentFiles.h\"\n\n")
string(APPEND body "const std::vector<ContentFile>& ContentFiles() {\n")
string(APPEND body "    static const std::vector<ContentFile> files{\n")
foreach(name IN LISTS names)
  file(READ ${ROOT}/${name} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${ROOT}/${name} contains \")${delimiter}\"\", which ends the string")
  endif()
  string(APPEND body "        {\"${name}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
string(APPEND body "    };\n    return files;\n}\n")
file(WRITE ${OUTPUT}.new "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
