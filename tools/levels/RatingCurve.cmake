# glimratingcurve: the curve "Rate" places a player's level on, from the committed
# campaign file, into the resource folder (the game reads "rating_curve.json").
add_executable(glimratingcurve ratingcurve.cpp)
target_link_libraries(glimratingcurve PRIVATE leveltuning)
set_target_properties(glimratingcurve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GLIMMORA_TOOLS_BIN})
glimmora_warnings(glimratingcurve)
add_custom_command(
  OUTPUT ${GLIMMORA_RES_DIR}/rating_curve.json
  COMMAND ${GLIMMORA_TOOL_ENV} $<TARGET_FILE:glimratingcurve> ${CMAKE_CURRENT_SOURCE_DIR}/campaign-report.json
    ${GLIMMORA_RES_DIR}/rating_curve.json
  DEPENDS glimratingcurve ${CMAKE_CURRENT_SOURCE_DIR}/campaign-report.json
  COMMENT "Writing the curve ratings are placed on"
  VERBATIM)
add_custom_target(rating_curve DEPENDS ${GLIMMORA_RES_DIR}/rating_curve.json)
glimmora_add_resource_target(rating_curve)
