# Page assets: the pinned script libraries come from the npm registry (npm ci)
# and are turned into the files the editor pages load, beside the executable.
# Nothing produced here is committed.

find_program(NODE_EXECUTABLE node REQUIRED)
find_program(NPM_EXECUTABLE npm REQUIRED)

set(PAGELOOM_NPM_DIR ${PROJECT_BINARY_DIR}/npm)
set(PAGELOOM_NODE_MODULES ${PAGELOOM_NPM_DIR}/node_modules)
set(PAGELOOM_NPM_STAMP ${PAGELOOM_NODE_MODULES}/.package-lock.json)

add_custom_command(
  OUTPUT ${PAGELOOM_NPM_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAGELOOM_NPM_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${PROJECT_SOURCE_DIR}/package.json ${PROJECT_SOURCE_DIR}/package-lock.json ${PAGELOOM_NPM_DIR}
  COMMAND ${NPM_EXECUTABLE} ci --ignore-scripts --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${PAGELOOM_NPM_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/package.json ${PROJECT_SOURCE_DIR}/package-lock.json
  COMMENT "Installing the pinned script libraries (npm ci)"
  VERBATIM)

file(GLOB_RECURSE PAGELOOM_ASSET_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/assets/*.js
     ${PROJECT_SOURCE_DIR}/tools/assets/*.json)
file(GLOB_RECURSE PAGELOOM_OWN_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(PAGELOOM_ASSET_STAMP ${PROJECT_BINARY_DIR}/page-assets.stamp)

add_custom_command(
  OUTPUT ${PAGELOOM_ASSET_STAMP}
  COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/assets/build.js
          --modules ${PAGELOOM_NODE_MODULES}
          --source ${PROJECT_SOURCE_DIR}/assets
          --out ${PAGELOOM_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PAGELOOM_ASSET_STAMP}
  DEPENDS ${PAGELOOM_NPM_STAMP} ${PAGELOOM_ASSET_SCRIPTS} ${PAGELOOM_OWN_ASSETS}
  COMMENT "Building page assets"
  VERBATIM)

# Toolbar pictures, rendered from Font Awesome's SVG icons by a small build-time tool.
add_executable(render_pictures ${PROJECT_SOURCE_DIR}/tools/pictures/render_pictures.cpp)
target_link_libraries(render_pictures PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
set(PAGELOOM_PICTURES_STAMP ${PROJECT_BINARY_DIR}/pictures.stamp)
add_custom_command(
  OUTPUT ${PAGELOOM_PICTURES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:render_pictures>
          ${PAGELOOM_NODE_MODULES}/@fortawesome/fontawesome-free
          ${PAGELOOM_ASSET_DIR}/pictures
  COMMAND ${CMAKE_COMMAND} -E touch ${PAGELOOM_PICTURES_STAMP}
  DEPENDS render_pictures ${PAGELOOM_NPM_STAMP}
  COMMENT "Rendering toolbar pictures"
  VERBATIM)

add_custom_target(page_assets ALL DEPENDS ${PAGELOOM_ASSET_STAMP} ${PAGELOOM_PICTURES_STAMP})
