# cmake -D IN=<file> -D OUT=<file.gz> -P GzipFile.cmake: compresses IN as
# Debian wants its documentation compressed (gzip -9, no name or time in
# the header, so the same text always gives the same bytes).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND gzip -9nc ${IN} OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
