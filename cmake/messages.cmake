# Message classes from .proto files, through tools/protogen.

find_program(PROTOC protoc REQUIRED)
find_program(PYTHON python3 REQUIRED)

# Compiles the classes of `proto` into orvessa_<module>, in namespace orvessa::<module>, to be included as
# "<module>/messages/<snake_name>.h". One schema a module. Hand-written members go in members/ beside the file.
function(orvessa_generate_messages module proto)
  cmake_path(ABSOLUTE_PATH proto)
  cmake_path(GET proto PARENT_PATH home)
  cmake_path(GET proto STEM name)
  file(GLOB generator ${PROJECT_SOURCE_DIR}/tools/protogen/*.py)
  file(GLOB members CONFIGURE_DEPENDS ${home}/members/*.inc ${home}/members/*.h)
  set(command ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/protogen/protogen.py ${proto} --protoc ${PROTOC}
      --source-root ${PROJECT_SOURCE_DIR}/src --output-root ${PROJECT_BINARY_DIR}/generated
      --prefix ${module}/messages --namespace orvessa::${module})

  # The build must know every header by name, or it would notice a regenerated one a run too late.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${proto} ${generator})
  execute_process(COMMAND ${command} --list OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${files} DEPENDS ${proto} ${generator} ${members}
                     COMMAND ${command} COMMAND ${CMAKE_COMMAND} -E touch ${stamp} COMMENT "Generating ${name} messages")
  add_custom_target(${name}_messages DEPENDS ${stamp})
  add_dependencies(orvessa_generated ${name}_messages)
  list(FILTER files INCLUDE REGEX "\\.cpp$")
  target_sources(orvessa_${module} PRIVATE ${files})
endfunction()
