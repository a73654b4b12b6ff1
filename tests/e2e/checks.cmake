# The end-to-end checks of the real window that every desktop platform runs
# (natively, and orbitka.exe under Wine); window_checks.py holds them.
set(ORBITKA_WINDOW_CHECKS
  Window.test_title_size_and_position
  Picture.test_corners_stay_black
  Picture.test_each_material_shows
  Picture.test_lit_side_of_the_cube_faces_the_light
  Menu.test_right_button_opens_every_entry
  Menu.test_orbit_still_freezes_the_bodies_around_the_centre
  Menu.test_each_moving_entry_resumes_the_bodies
  Menu.test_each_camera_entry_shows_its_view
  Menu.test_press_drag_and_release_chooses
  Menu.test_following_the_teapot_keeps_it_ahead_of_the_eye
  Menu.test_exit_ends_with_status_zero
  Menu.test_the_current_camera_entry_is_marked
  Keyboard.test_escape_ends_with_status_zero
  Keyboard.test_other_keys_change_nothing
  Resize.test_resizing_keeps_the_projection_matched
  Closing.test_close_request_from_the_window_manager_ends_the_process
  NoDisplay.test_missing_display_is_reported_by_glut)
