object Form1: TForm1
  Left = 219
  Top = 108
  Caption = 'TKestroProgress Example'
  object Label1: TLabel
    Left = 112
    Caption = 'Text alignment:
  end
end
