# The libraries below the windows (store, scheduler, calendar, the CalDAV
# client, the sync, the engine and the platform's part without windows) must
# not reach Qt Widgets: what they do is tested without a window, and a widget
# there would drag the windows into `tockly` and the engine's tests.
#
# tockly_check_no_widgets(<target>...) fails the configuration when anything
# a target links, directly or through another library, is a Qt widgets
# library. Since none of them has the QtWidgets include folder either, a
# `#include <QWidget>` in their sources fails to compile (tests/layers shows it).

set(TOCKLY_WIDGET_LIBRARY_PATTERN "^Qt[0-9]*::[A-Za-z]*Widgets$")

# Adds to `closure` (in the caller) every library `target` links, followed
# through the targets among them.
function(tockly_link_closure target closure)
    set(seen ${${closure}})
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        set(links "")
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # A static library's private links reach its users as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(link MATCHES "^\\$<" OR link IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${link})
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    set(${closure} ${seen} PARENT_SCOPE)
endfunction()

function(tockly_check_no_widgets)
    foreach(target IN LISTS ARGN)
        set(closure "")
        tockly_link_closure(${target} closure)
        foreach(link IN LISTS closure)
            if(link MATCHES "${TOCKLY_WIDGET_LIBRARY_PATTERN}")
                message(FATAL_ERROR "${target} links ${link}: the libraries below the windows link no Qt Widgets "
                    "(cmake/LayerCheck.cmake). Move what needs a widget into a library of the windows.")
            endif()
        endforeach()
    endforeach()
endfunction()
