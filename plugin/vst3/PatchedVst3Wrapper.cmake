# Vexmoor.vst3 is built from a copy of the framework's VST3 wrapper, patched at configure
# time; a framework whose file no longer takes a patch stops the configuration instead of
# building the unmended wrapper.
# - private-data: the wrapper appends a trailer of private data to every saved state and, on
#   restore, took its 64-bit size on trust and parsed its binary tree, which trusts the counts
#   it finds: a damaged project file made it read far outside the state, or loop and allocate
#   without bound. The size is checked and the tree compared instead of parsed.
# - view-room: a host that holds the view larger than the editor allows showed black beside
#   the editor, now the editor's background; Ardour kept the view's size at opening as its
#   window's minimum, and is told the editor's minimum instead (README, notes on hosts).
# - host-thread: the controller asked the host's component handler to restart inside the
#   host's own calls (a program from the host's preset menu, a restored state), and a host
#   that holds its lock around such a call and takes it again in restartComponent (Ardour)
#   waited for ever; it also asked on whatever thread the host restored a state, and a host
#   that queued such a request ran it after the instance was gone. Requests now reach the
#   handler only after the host's call has returned: on the host's UI thread through its
#   run loop once an editor has attached it; until then a request the host made on its UI
#   thread comes from the framework's message thread, and one made elsewhere waits for a
#   delivery on the host's UI thread. A handler taken away or a controller terminated
#   drops what is waiting. The factory keeps no host context, which kept a host's queued
#   requests alive after the instance they point to. A delivery takes no reference to the
#   controller or the handler, whose counts belong to the host's threads; the host's calls
#   that end their use wait for a delivery under way instead.
# - host-program: a program picked from the host's list was loaded only when its number
#   differed from the current program's, which reads 0 for a state that is no listed program,
#   so the first program could not be picked from there. A value the host sets now always
#   loads its program; the wrapper's own showing of the current program never does, and is
#   no longer sent through the processor's output, which a host hands back as a pick.
# - shared-run-loop: each attached view counts its frame's run loop once, and a removed view
#   took every count of it away. Ardour hands all views one run loop, so removing one view (its
#   window replaced by the generic controls) left the plug-in's descriptors unwatched and every
#   other editor without events for good. A removed view now takes away its own count only.
set(VEXMOOR_VST3_WRAPPER_PATCHES
    "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper-private-data.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper-view-room.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper-host-thread.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper-host-program.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce_VST3_Wrapper-shared-run-loop.patch")

function(vexmoor_use_patched_vst3_wrapper)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client "${module_path}/juce_audio_plugin_client")
    set(original "${client}/VST3/juce_VST3_Wrapper.cpp")
    set(including_source "${client}/juce_audio_plugin_client_VST3.cpp")
    set(patched "${CMAKE_CURRENT_BINARY_DIR}/patched_juce/juce_VST3_Wrapper.cpp")
    set(work "${patched}.work")

    find_program(VEXMOOR_PATCH_PROGRAM patch)

    if(NOT VEXMOOR_PATCH_PROGRAM)
        message(FATAL_ERROR "The VST3 wrapper needs the 'patch' program (Debian package patch)")
    endif()

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" ${VEXMOOR_VST3_WRAPPER_PATCHES})

    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/patched_juce")
    file(COPY_FILE "${original}" "${work}")

    # Strict: no fuzz, no reversed hunks, nothing applied unless all of it applies.
    set(patch_command "${VEXMOOR_PATCH_PROGRAM}" --batch --forward --fuzz=0 --no-backup-if-mismatch --reject-file=-)

    # In order, each with a trial run first, so that a patch that does not apply whole changes nothing.
    foreach(patch_file IN LISTS VEXMOOR_VST3_WRAPPER_PATCHES)
        foreach(mode IN ITEMS --dry-run --silent)
            execute_process(COMMAND ${patch_command} ${mode} "${work}" "${patch_file}"
                            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

            if(NOT result EQUAL 0)
                file(REMOVE "${work}")
                message(FATAL_ERROR "${patch_file} no longer applies to ${original}:\n${output}"
                                    "Port its change to this framework version.")
            endif()
        endforeach()
    endforeach()

    # Rewritten only when it changes, so a new configuration does not rebuild the wrapper.
    file(COPY_FILE "${work}" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${work}")

    # The client's VST3 source does nothing but include the wrapper; the VST3 target (the
    # only one that takes these sources) compiles the patched copy in its place. The copy
    # finds its neighbours ("../utility/...") through the original's folder.
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources "${including_source}" position)

    if(position EQUAL -1)
        message(FATAL_ERROR "juce_audio_plugin_client_VST3 no longer builds ${including_source}: "
                            "the patched VST3 wrapper cannot take its place")
    endif()

    list(REMOVE_AT sources ${position})
    list(APPEND sources "${patched}")
    set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
    set_source_files_properties("${patched}" PROPERTIES INCLUDE_DIRECTORIES "${client}/VST3")
endfunction()
