# Sourced by the measuring scripts: builds the X socket recorder (flipshim.so) and the launch
# stamp (stamp_exec) from $tools into $build when their sources are newer, and gives the recorder
# the server's extension opcodes, by which it knows pictures. Sets $shim and $stamp.
shim=$build/flipshim.so
stamp=$build/stamp_exec
[ "$shim" -nt "$tools/flipshim.c" ] || cc -O2 -shared -fPIC -o "$shim" "$tools/flipshim.c" -ldl
[ "$stamp" -nt "$tools/stamp_exec.c" ] || cc -O2 -o "$stamp" "$tools/stamp_exec.c"
ops=$(xdpyinfo -queryExtensions 2> /dev/null || true)
opcode() { sed -n "s/^ *$1 *(opcode: \([0-9]*\).*/\1/p" <<< "$ops"; }
export FLIP_RENDER_OP=${FLIP_RENDER_OP:-$(opcode RENDER)}
export FLIP_SHM_OP=${FLIP_SHM_OP:-$(opcode MIT-SHM)}
export FLIP_GLX_OP=${FLIP_GLX_OP:-$(opcode GLX)}
[ -n "$FLIP_GLX_OP" ] || unset FLIP_GLX_OP
