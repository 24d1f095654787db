include(${CMAKE_CURRENT_LIST_DIR}/../stage_headers.cmake)
quillory_stage_host_headers(nlohmann_json::nlohmann_json /usr/include/nlohmann)
set(nlohmann_json_FOUND TRUE)
