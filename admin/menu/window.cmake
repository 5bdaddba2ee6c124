# The Menu Items window: the table model that checks and tells the edits apart, and its window.
add_library(brevix_admin_menu_window STATIC
    MenuItemsModel.cpp MenuItemsModel.h
    MenuItemsWindow.cpp MenuItemsWindow.h
)
target_include_directories(brevix_admin_menu_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(brevix_admin_menu_window PUBLIC brevix_admin_frame)
