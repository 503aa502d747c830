# The links cmake/boundary/links plants (cmake/ConfigureProbe.cmake), each
# with the text of its refusal.
set(cases
  "above|waveform links instrument, which its line in cmake/Layers.cmake does not let it use"
  "beside|waveform links platform_transport, which its line"
  "kit|containers links probe_kit, a target of the project outside the list"
  "elsewhere|waveform: containers is linked from another folder"
  "none|")
