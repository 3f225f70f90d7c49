# check_layering(): run once every library is defined. Each library belongs to
# the layer of the folder that defines it, and may link project_options, the
# libraries of its own layer and those of the layers below; the toolkit and
# system libraries only in the framework layer. Its include roots may only be
# those that offer the headers of these layers' folders (FolderHeaders.cmake).
# project_options, linked by every library, links nothing and offers no include
# root. A link or include root across these lines fails configuration, before
# anything compiles, naming the library and the link or root.

# The layers, lowest first; the folders of one layer are joined by commas. The
# wizard, gather and transfer reach each other as the design has them.
set(LAYERING_LAYERS "platform" "common" "wizard,gather,transfer" "app")
set(LAYERING_TOOLKIT "^(Qt6|ICU|Boost)::|^Threads::Threads$|^${CMAKE_DL_LIBS}$")

# The libraries and programs defined in <folder> and below it.
function(layering_targets_of folder out)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        layering_targets_of("${subfolder}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Appends to the list <found> each link of <target> that is neither in
# <allowed> nor, when <toolkit> is true, a toolkit or system library, and each
# include root of <target>, its own or offered, that is not in <roots>.
function(layering_breaches_of target allowed roots toolkit found)
    set(breaches ${${found}})
    get_property(own TARGET ${target} PROPERTY LINK_LIBRARIES)
    get_property(offered TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS own offered)
        # Links added from another folder come between ::@ markers.
        if(link MATCHES "^::@" OR link STREQUAL "")
            continue()
        endif()
        # A static library passes its private links on as $<LINK_ONLY:...>.
        if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
            set(link "${CMAKE_MATCH_1}")
        endif()
        if(link IN_LIST allowed OR (toolkit AND link MATCHES "${LAYERING_TOOLKIT}"))
            continue()
        endif()
        list(APPEND breaches "${target} may not link ${link}")
    endforeach()
    get_property(own TARGET ${target} PROPERTY INCLUDE_DIRECTORIES)
    get_property(offered TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES)
    foreach(root IN LISTS own offered)
        if(NOT root IN_LIST roots)
            list(APPEND breaches "${target} may not include ${root}")
        endif()
    endforeach()
    set(${found} ${breaches} PARENT_SCOPE)
endfunction()

# A probe of tests/layering adds one forbidden link or include root to a
# library: "<library> link <library>" or "<library> include <folder>".
function(layering_add_probe)
    if(NOT DRAVO_LAYERING_PROBE MATCHES "^([^ ]+) (link|include) (.+)$")
        return()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(kind ${CMAKE_MATCH_2})
    set(item ${CMAKE_MATCH_3})
    set(scope PRIVATE)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    endif()
    if(kind STREQUAL "link")
        target_link_libraries(${target} ${scope} ${item})
    else()
        target_include_directories(${target} ${scope} ${item})
    endif()
endfunction()

function(check_layering)
    layering_add_probe()

    # Every library links project_options: it links nothing and offers no include root.
    set(breaches)
    layering_breaches_of(project_options "" "" FALSE breaches)
    set(allowed project_options)
    set(roots)
    set(toolkit TRUE)
    foreach(layer IN LISTS LAYERING_LAYERS)
        string(REPLACE "," ";" folders "${layer}")
        set(targets)
        foreach(folder IN LISTS folders)
            layering_targets_of("${PROJECT_SOURCE_DIR}/${folder}" found)
            list(APPEND targets ${found})
            list(APPEND roots "${FOLDER_HEADERS}/${folder}")
        endforeach()
        list(APPEND allowed ${targets})
        foreach(target IN LISTS targets)
            layering_breaches_of(${target} "${allowed}" "${roots}" ${toolkit} breaches)
        endforeach()
        set(toolkit FALSE)
    endforeach()

    # A private link of a static library is read twice: as its own and as
    # $<LINK_ONLY:...>; a public include root twice, as its own and as offered.
    list(REMOVE_DUPLICATES breaches)
    if(breaches)
        list(JOIN breaches "\n  " lines)
        message(FATAL_ERROR "Links or include roots across the layers (cmake/CheckLayering.cmake):\n  ${lines}")
    endif()
endfunction()
