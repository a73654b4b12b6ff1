# The three paths seen from above, from the data that trace_paths writes
# (the periods and the labels too, found in the motion itself).
#   gnuplot -e "data='DIR'; out='paths.png'; cube_path='WORD'" tools/paths.gp
# (WORD: the cube's path, as tools/description.py cube-path says it)
# x runs to the right and z down the page, towards the fixed camera at
# (0, 0, 20): the picture is the scene as seen from above, camera at the bottom.

set terminal pngcairo size 1200,700 enhanced font "sans,11" background "#ffffff"
set output out
load data."/periods.gp"
set multiplot layout 1,2 title "Orbitka: the paths seen from above (x–z), one step per frame"

set xlabel "x"
set ylabel "z"
set grid lc rgb "#dddddd"
set key below font ",10"

set title "near the centre, to scale"
set size ratio -1
set xrange [-14:16]
set yrange [10:-16]
load data."/cube_labels.gp"
load data."/sphere_labels.gp"
set label "fixed camera at z = 20 ↓" at 0,9.3 center font ",10"
plot data."/teapot.dat" with lines lw 2 lc rgb "#c9a227" title sprintf("teapot: circle of radius 7, %d frames a turn", teapot_turn), \
     data."/cube.dat" with lines lw 2 lc rgb "#707070" title sprintf("cube: %s at y = 5, %d frames a lap", cube_path, cube_lap), \
     data."/sphere.dat" with lines lw 2 lc rgb "#b87333" title "sphere: z = −exp(x) at y = −5"

unset label
set title sprintf("the sphere's whole swing, %d frames a period", sphere_period)
set size noratio
set xrange [-5:6]
set yrange [5:-66]
load data."/sphere_labels.gp"
plot data."/sphere.dat" with lines lw 2 lc rgb "#b87333" title "sphere: z = −exp(x)"
unset multiplot
