# The product libraries, bottom up: each one's name, the folders whose
# headers it owns (a header belongs to the deepest folder named here; a
# tests/ folder belongs to no library), the libraries it may use and its
# charter. A library may include its own headers and those of every library
# it may use, directly or through the ones it uses; nothing else. A library
# may use only libraries listed before it. The program's folder, app/,
# stands on them all and is no library of this list.
#
# The build holds the code to it: pelmoran_library() makes only the
# libraries named here, Boundaries.EveryLibraryHasItsLine compares it with
# the libraries CMake made and with HACKING.md's and README.md's layer text,
# and Boundaries.IncludesFollowTheLayers checks every header the compiler
# read for each library and test program against it.

# pelmoran_layer(<name> FOLDERS <folders...> [USES <libraries...>] CHARTER <text>)
function(pelmoran_layer name)
  cmake_parse_arguments(L "" "CHARTER" "FOLDERS;USES" ${ARGN})
  get_property(layers GLOBAL PROPERTY PELMORAN_LAYERS)
  if(name IN_LIST layers)
    message(FATAL_ERROR "cmake/Layers.cmake: ${name} has two lines")
  endif()
  if(NOT L_FOLDERS OR NOT L_CHARTER)
    message(FATAL_ERROR "cmake/Layers.cmake: ${name} needs its FOLDERS and its CHARTER")
  endif()
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmake/Layers.cmake: ${name}'s charter is one text without a semicolon")
  endif()
  foreach(used IN LISTS L_USES)
    if(NOT used IN_LIST layers)
      message(FATAL_ERROR "cmake/Layers.cmake: ${name} uses ${used}, which is not listed before it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PELMORAN_LAYERS ${name})
  set_property(GLOBAL PROPERTY PELMORAN_LAYER_${name}_FOLDERS ${L_FOLDERS})
  set_property(GLOBAL PROPERTY PELMORAN_LAYER_${name}_USES ${L_USES})
  set_property(GLOBAL PROPERTY PELMORAN_LAYER_${name}_CHARTER "${L_CHARTER}")
endfunction()

pelmoran_layer(platform FOLDERS platform
  CHARTER "the stand-in for the desktop platform: base types, COM and OLE Automation, the framework's classes without windows, the services seam, without Qt")
pelmoran_layer(platform_transport FOLDERS platform/visa platform/usb USES platform
  CHARTER "the instrument transports, VISA over VXI-11 and usbtmc, raw USB over libusb, bytes only")
pelmoran_layer(containers FOLDERS containers USES platform
  CHARTER "the numeric vectors, variant, colours, data proxies, exception family and COM holders (namespace SG), with the vector-lane macros and the work splitting")
pelmoran_layer(analysis_core FOLDERS analysis/core USES containers
  CHARTER "what every analysis routine shares: result codes, the error check, the process-wide locks, the telling of a pass's progress")
pelmoran_layer(analysis_complex FOLDERS analysis/complex USES analysis_core
  CHARTER "elementary functions of one complex number, for the complex values of matrix")
pelmoran_layer(matrix FOLDERS matrix USES containers analysis_complex
  CHARTER "the complex and matrix containers (namespace SG)")
pelmoran_layer(analysis FOLDERS analysis USES matrix
  CHARTER "the signal analysis library: the SG facade over the core's transforms, windows, generators, filters, fits and interpolation")
pelmoran_layer(parser FOLDERS parser USES platform
  CHARTER "the expression parser: compiler, registrar, evaluator and its errors, in plain C++")
pelmoran_layer(waveform FOLDERS waveform USES containers
  CHARTER "the waveform records, their history and collections, the edit commands, the number helpers and the program's message ids, without Qt")
pelmoran_layer(waveform_files FOLDERS waveform/files USES waveform
  CHARTER "the waveform file readers and writers and the open and save decisions, without Qt")
pelmoran_layer(waveform_drawing FOLDERS waveform/drawing USES waveform analysis
  CHARTER "the editor's drawing steps as computations on the samples, without Qt")
pelmoran_layer(instrument FOLDERS instrument USES waveform platform_transport
  CHARTER "the instrument link: transports, discovery, the generator and oscilloscope protocols, read-back, without windows")
pelmoran_layer(sim FOLDERS sim USES containers platform_transport
  CHARTER "the simulated generator and oscilloscope behind the transports' seams, never through the instrument link")
pelmoran_layer(resgen FOLDERS resources
  CHARTER "the generator of the resources and language files from resources/inventory.txt, in plain C++")
pelmoran_layer(shell_language FOLDERS shell/base/language USES platform
  CHARTER "the translator's tables and the reading of the language files, without windows")
pelmoran_layer(platform_window FOLDERS platform/window USES platform
  CHARTER "the window system and application framework over Qt, where the window side starts")
pelmoran_layer(shell_base FOLDERS shell/base USES platform_window shell_language
  CHARTER "the translator, the editable grid, the skin, the active waveform window, the private window messages and the resources' ids by name, under every dialog and the view")
pelmoran_layer(shell_preview FOLDERS shell/base/preview USES shell_base
  CHARTER "the print preview the editor view opens")
pelmoran_layer(controls FOLDERS controls USES platform_window matrix
  CHARTER "the hosted graph, numeric-edit and button controls and their SG facades")
pelmoran_layer(waveform_view FOLDERS waveform/view USES waveform_drawing waveform_files controls shell_preview
  CHARTER "the editor view and its document, naming no frame class")
pelmoran_layer(tools FOLDERS tools USES waveform controls analysis parser shell_base
  CHARTER "the waveform generation and processing dialogs")
pelmoran_layer(shell_tableview FOLDERS shell/tableview USES waveform controls shell_base
  CHARTER "the table view of a waveform and its arithmetic")
pelmoran_layer(instrument_dialogs FOLDERS instrument/dialogs USES instrument shell_base
  CHARTER "the connection, send, read, import and protocol test dialogs")
pelmoran_layer(shell_frame FOLDERS shell/frame
  USES waveform_view tools shell_tableview instrument_dialogs
  CHARTER "the main frame, child frame, bars and the commands that open the tools and dialogs")
pelmoran_layer(shell_app FOLDERS shell/app USES shell_frame
  CHARTER "the application object, start-up and the program's services")
