include(${CMAKE_CURRENT_LIST_DIR}/../stage_headers.cmake)
quillory_stage_host_headers(CLI11::CLI11 /usr/include/CLI)
set(CLI11_FOUND TRUE)
