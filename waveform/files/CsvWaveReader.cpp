/*
 * Finds the CSV data layout through FindCsvLayout and always reports success.
 */
#include "waveform/files/CsvWaveReader.h"

#include "waveform/files/TextLayouts.h"

bool read_csv_wave_data_main_t::find_data_start(std::string_view firstChunk, bool whole,
                                                DataLayout& layout) {
  layout = files::FindCsvLayout(firstChunk, whole);
  return true;
}
